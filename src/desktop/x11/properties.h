#pragma once
// The X server as Qt's own connection reaches it: atoms and window
// properties, for the few things the program tells or asks the window
// manager beyond what Qt does. Only where Qt runs on X11 (ZK_HAVE_XCB).
#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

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

}  // namespace zk::desktop::x11
