#include "desktop/window_hints.h"

#include <QString>
#include <QWidget>
#include <QWindow>

#ifdef ZK_HAVE_XCB
#include "desktop/x11_properties.h"
#endif

namespace zk::desktop {

namespace {

#ifdef ZK_HAVE_XCB
// On X11 the window's name properties are written empty directly, past
// Qt's fallback.
bool clearX11Title(QWidget& window) {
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
#endif

}  // namespace

void keepTitleBarEmpty(QWidget& window) {
    window.winId();  // the native window, with the title Qt chose
#ifdef ZK_HAVE_XCB
    if (clearX11Title(window)) return;
#endif
    // Elsewhere a zero-width space: nothing shows, and it is not empty, so
    // Qt leaves it alone.
    if (QWindow* handle = window.windowHandle()) handle->setTitle(QString(QChar(0x200B)));
}

}  // namespace zk::desktop
