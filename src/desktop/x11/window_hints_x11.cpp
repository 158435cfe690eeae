// What the desktop is told of a window past Qt (windows/window_manager.h),
// on X11: written straight to the window's properties.
#include <QWidget>
#include <algorithm>
#include <vector>

#include "desktop/windows/window_manager.h"
#include "desktop/x11/properties.h"

namespace zk::desktop {

// The window's name properties written empty, past Qt's fallback to the
// application's name.
bool writeEmptyTitle(QWidget& window) {
    xcb_connection_t* c = x11::connection();
    if (!c) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto names = x11::atoms(c, {"UTF8_STRING", "_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"});
    const xcb_atom_t utf8 = names[0];
    for (const xcb_atom_t a : {names[1], names[2]}) {
        if (a != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, a, utf8, 8, 0, nullptr);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    return true;
}

// The window's state before it is mapped: Qt adds its own states to the
// ones it finds there, so the skips are added to what stands, once each.
void writeSkipWindowLists(QWidget& window) {
    xcb_connection_t* c = x11::connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto names =
        x11::atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (std::ranges::find(names, xcb_atom_t{XCB_ATOM_NONE}) != names.end()) return;
    std::vector<uint32_t> states = x11::values(c, id, names[0], XCB_ATOM_ATOM);
    for (const xcb_atom_t skip : {names[1], names[2]}) {
        if (std::ranges::find(states, skip) == states.end()) states.push_back(skip);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, names[0], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

void writeRestoredState(QWidget& window) {
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const auto names = x11::atoms(
        c, {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    std::vector<uint32_t> states = x11::values(c, id, names[0], XCB_ATOM_ATOM);
    const auto maximised = [&](uint32_t s) { return s == names[1] || s == names[2]; };
    if (std::ranges::none_of(states, maximised)) return;
    std::erase_if(states, maximised);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, names[0], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

}  // namespace zk::desktop
