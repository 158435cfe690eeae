/*
 * Opens a connection of the program's own to the named display and tells whether it answered;
 * closeDisplay ends it and ignores null.
 */
#include <xcb/xcb.h>

#include "desktop/x11/display_connection.h"

namespace zk::desktop::x11 {

DisplayAnswer openDisplay(const std::string& name) {
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    // xcb_connect returns a connection object even on failure, so it must still be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return {.answers = false};
    }
    return {.answers = true, .connection = connection};
}

void closeDisplay(void* connection) {
    if (connection) xcb_disconnect(static_cast<xcb_connection_t*>(connection));
}

}  // namespace zk::desktop::x11
