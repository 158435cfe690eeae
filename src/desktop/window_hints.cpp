#include "desktop/window_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef ZK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace zk::desktop {

namespace {

#ifdef ZK_HAVE_XCB
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atoms of `names`, in their order (XCB_ATOM_NONE for one the server
// does not give). An atom names the same property for as long as the server
// runs, and asking for one waits for the server's answer: each is asked for
// once, and the ones not yet known all in one exchange.
std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names) {
    static xcb_connection_t* askedOf = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (askedOf != c) {
        known.clear();
        askedOf = c;
    }
    // Every question asked is answered in the second pass, even for a name
    // that comes twice.
    std::vector<std::optional<xcb_intern_atom_cookie_t>> asked;
    for (const char* name : names) {
        if (known.contains(std::string_view(name))) {
            asked.emplace_back();
        } else {
            asked.emplace_back(
                xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
        }
    }
    std::vector<xcb_atom_t> result;
    auto question = asked.begin();
    for (const char* name : names) {
        const auto cookie = *question++;
        if (!cookie) {
            result.push_back(known.find(std::string_view(name))->second);
            continue;
        }
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, *cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        if (a != XCB_ATOM_NONE) known.emplace(name, a);
        result.push_back(a);
    }
    return result;
}

// On X11 the window's name properties are written empty directly, past
// Qt's fallback.
bool clearX11Title(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto names = atoms(c, {"UTF8_STRING", "_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"});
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

// The window's state before it is first mapped: Qt adds its own states to
// the ones it finds there.
void skipX11Lists(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto names =
        atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const xcb_atom_t state = names[0];
    const xcb_atom_t skips[] = {names[1], names[2]};
    if (state == XCB_ATOM_NONE || skips[0] == XCB_ATOM_NONE || skips[1] == XCB_ATOM_NONE) return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, skips);
    xcb_flush(c);
}

// The 32-bit values (windows, atoms) of a property of `window`.
std::vector<uint32_t> x11Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type) {
    std::vector<uint32_t> result;
    if (property == XCB_ATOM_NONE) return result;
    // The error of a window that is gone is taken here, not left for Qt to
    // report.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), &error);
    std::free(error);
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        result.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

// A window manager that runs names a window of its own on the root window,
// which names itself in turn (a manager that has gone leaves the first
// behind), and lists what it supports there.
bool x11ManagerKeepsAbove() {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    const auto names =
        atoms(c, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WM_STATE_ABOVE"});
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto check = x11Values(c, root, names[0], XCB_ATOM_WINDOW);
    if (check.size() != 1 || x11Values(c, check[0], names[0], XCB_ATOM_WINDOW) != check) {
        return false;
    }
    const auto supported = x11Values(c, root, names[1], XCB_ATOM_ATOM);
    return names[2] != XCB_ATOM_NONE &&
           std::find(supported.begin(), supported.end(), names[2]) != supported.end();
}

void writeX11TransientFor(QWidget& window, QWidget* owner) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (owner) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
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

void keepOffWindowLists(QWidget& window) {
#ifdef ZK_HAVE_XCB
    skipX11Lists(window);
#else
    (void)window;
#endif
}

void keepAbove(QWidget& window, QWidget* owner) {
    window.winId();  // both native windows exist from here on
    if (owner) owner->winId();
    QWindow* handle = window.windowHandle();
    QWindow* ownerHandle = owner ? owner->windowHandle() : nullptr;
    if (!handle) return;
    if (handle->transientParent() != ownerHandle) handle->setTransientParent(ownerHandle);
#ifdef ZK_HAVE_XCB
    // Without an owner, Qt's own choice for dialogs and tool windows stands
    // (above the program's windows as a group).
    const Qt::WindowType type = window.windowType();
    if (owner || (type != Qt::Dialog && type != Qt::Tool)) writeX11TransientFor(window, owner);
#endif
}

bool desktopKeepsAbove() {
    const QString platform = QGuiApplication::platformName();
#ifdef ZK_HAVE_XCB
    if (platform == u"xcb") return x11ManagerKeepsAbove();
#endif
    return platform == u"windows" || platform == u"cocoa";
}

}  // namespace zk::desktop
