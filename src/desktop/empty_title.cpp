#include "desktop/empty_title.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef ZK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zk::desktop {

namespace {

#ifdef ZK_HAVE_XCB
// On X11 the window's name properties are written empty directly, past
// Qt's fallback.
bool clearX11Title(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    };
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"}) {
        if (const xcb_atom_t a = atom(property); a != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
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
