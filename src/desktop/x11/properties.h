#pragma once
// The X server as Qt's own connection reaches it: atoms and window
// properties, for the few things the program tells or asks the window
// manager beyond what Qt does. Only where Qt runs on X11.
#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "desktop/model/geometry.h"

class QWidget;

namespace zk::desktop::x11 {

// Qt's connection, or null where Qt does not run on X11.
xcb_connection_t* connection();
xcb_window_t root(xcb_connection_t* c);
// The X window Qt made for the widget; none before it made one.
xcb_window_t nativeId(const QWidget& window);

// The atoms of `names`, in their order (XCB_ATOM_NONE for one the server
// does not give). Each is asked of the server once, the ones not yet known
// all in one exchange.
std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names);
xcb_atom_t atom(xcb_connection_t* c, const char* name);

// The 32-bit values (windows, atoms) of a property of `window`; none where
// the window has gone.
std::vector<uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type);
// The same asked now and read later, so that several questions take one
// exchange with the server.
xcb_get_property_cookie_t askValues(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type);
std::vector<uint32_t> valuesAsked(xcb_connection_t* c, xcb_get_property_cookie_t asked);

// ---- Windows as the X server has them now. Every error of a window that
// is gone is taken here, never left for Qt to report.
// Where the window stands on the root window, and its size.
std::optional<Rect> onRoot(xcb_connection_t* c, xcb_window_t window);
// Its place in its parent and its size.
std::optional<Rect> inParent(xcb_connection_t* c, xcb_window_t window);
// The window's ancestor that is a child of the root window: the frame a
// window manager put it into, or the window itself; none once it is gone.
xcb_window_t topOf(xcb_connection_t* c, xcb_window_t window);
// Selects `events` on a window of another client's (a frame); false where
// the window is gone.
bool selectEvents(xcb_connection_t* c, xcb_window_t window, uint32_t events);
// Sends `event` to a window that may have gone meanwhile.
void sendEvent(xcb_connection_t* c, xcb_window_t to, uint32_t mask, const void* event);

}  // namespace zk::desktop::x11
