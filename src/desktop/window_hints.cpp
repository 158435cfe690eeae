#include "desktop/window_hints.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#ifdef ZK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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

// The window's state before it is mapped: Qt adds its own states to the
// ones it finds there, so the skips are added to what stands, once each.
void skipX11Lists(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto names =
        atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (std::ranges::find(names, xcb_atom_t{XCB_ATOM_NONE}) != names.end()) return;
    std::vector<uint32_t> states = x11Values(c, id, names[0], XCB_ATOM_ATOM);
    for (const xcb_atom_t skip : {names[1], names[2]}) {
        if (std::ranges::find(states, skip) == states.end()) states.push_back(skip);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, names[0], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

// A window manager holds a window while its WM_STATE says Normal or
// Iconic; it deletes the property, or sets it Withdrawn, when it lets go.
bool x11Held(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t state = atoms(c, {"WM_STATE"})[0];
    const auto held = x11Values(c, window, state, state);
    return !held.empty() && held.front() != 0;
}

// The window manager has mapped the window (and its frame): the window
// shows.
bool x11Viewable(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
    std::free(error);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Waits, a second at most, until the window stands as `done` says.
void awaitX11(QWidget& window, bool (*done)(xcb_connection_t*, xcb_window_t)) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.internalWinId()) return;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!done(c, id) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Whether the running window manager keeps windows above, asked of the X
// server once and again only when the manager changes: a new one announces
// itself on the root window (whose property changes Qt already listens
// to), and the one that answered goes with the window it named.
class X11ManagerWatch : public QAbstractNativeEventFilter {
 public:
    bool keepsAbove(xcb_connection_t* c) {
        if (connection_ != c || !answer_) {
            connection_ = c;
            answer_ = ask(c);
        }
        return *answer_;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!answer_ || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (changed->window == root_ &&
                    (changed->atom == checkAtom_ || changed->atom == supportedAtom_)) {
                    answer_.reset();
                }
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const auto* gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
                if (gone->window == manager_) answer_.reset();
                break;
            }
            default: break;
        }
        return false;
    }

 private:
    // A window manager that runs names a window of its own on the root
    // window, which names itself in turn (a manager that has gone leaves
    // the first behind), and lists what it supports there.
    bool ask(xcb_connection_t* c) {
        const auto names =
            atoms(c, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WM_STATE_ABOVE"});
        checkAtom_ = names[0];
        supportedAtom_ = names[1];
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        manager_ = XCB_WINDOW_NONE;
        const auto check = x11Values(c, root_, checkAtom_, XCB_ATOM_WINDOW);
        if (check.size() != 1 || x11Values(c, check[0], checkAtom_, XCB_ATOM_WINDOW) != check) {
            return false;
        }
        // Told when the manager's window goes, with the manager.
        manager_ = check[0];
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, manager_, XCB_CW_EVENT_MASK, &structure);
        xcb_flush(c);
        const auto supported = x11Values(c, root_, supportedAtom_, XCB_ATOM_ATOM);
        return names[2] != XCB_ATOM_NONE &&
               std::ranges::find(supported, names[2]) != supported.end();
    }

    xcb_connection_t* connection_ = nullptr;
    std::optional<bool> answer_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t manager_ = XCB_WINDOW_NONE;
    xcb_atom_t checkAtom_ = XCB_ATOM_NONE;
    xcb_atom_t supportedAtom_ = XCB_ATOM_NONE;
};

bool x11ManagerKeepsAbove() {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    // One watch, installed in the application with the first question.
    static X11ManagerWatch watch;
    static const QCoreApplication* watching = nullptr;
    if (watching != QCoreApplication::instance()) {
        watching = QCoreApplication::instance();
        QCoreApplication::instance()->installNativeEventFilter(&watch);
    }
    return watch.keepsAbove(c);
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

void awaitWithdrawal(QWidget& window) {
#ifdef ZK_HAVE_XCB
    if (QGuiApplication::platformName() == u"xcb") {
        awaitX11(window, [](xcb_connection_t* c, xcb_window_t w) { return !x11Held(c, w); });
    }
#else
    (void)window;
#endif
}

void awaitShowing(QWidget& window) {
#ifdef ZK_HAVE_XCB
    if (desktopKeepsAbove() && QGuiApplication::platformName() == u"xcb") {
        awaitX11(window, x11Viewable);
    }
#else
    (void)window;
#endif
}

void standWhereItStood(QWidget& window, QPoint corner) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = QGuiApplication::platformName() == u"xcb" ? x11Connection() : nullptr;
    if (!c || !window.internalWinId()) return;
    const uint32_t at[] = {static_cast<uint32_t>(corner.x()), static_cast<uint32_t>(corner.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window.internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
#else
    (void)window;
    (void)corner;
#endif
}

void keepOffWindowLists(QWidget& window) {
#ifdef ZK_HAVE_XCB
    skipX11Lists(window);
#else
    (void)window;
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
