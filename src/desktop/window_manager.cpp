#include "desktop/window_manager.h"

#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <utility>
#include <vector>

#ifdef ZK_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "desktop/x11_properties.h"
#endif

#include "desktop/weston_frames.h"

namespace zk::desktop {

namespace {

using Callback = std::pair<QPointer<QObject>, std::function<void()>>;

void runAll(std::vector<Callback> callbacks) {
    for (auto& [context, call] : callbacks) {
        if (context) call();
    }
}

#ifdef ZK_HAVE_XCB
// The window manager as the X server's events tell of it. Lives with the
// application, whose native events it reads before Qt handles them.
class ManagerWatch : public QObject, public QAbstractNativeEventFilter {
 public:
    static ManagerWatch* of(xcb_connection_t* c) {
        static QPointer<ManagerWatch> watch;
        if (!watch || watch->connection_ != c) {
            delete watch.data();
            watch = new ManagerWatch(c);
        }
        return watch;
    }

    ~ManagerWatch() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool keepsAbove() {
        manager();
        return keepsAbove_;
    }
    bool weston() {
        manager();
        return weston_;
    }

    void mapRequested(xcb_window_t w) { windows_[w].shown = false; }
    // Waited for as long as the window manager that is to do it runs:
    // without one, the X server maps and unmaps at once.
    bool hasShown(xcb_window_t w) {
        auto it = windows_.find(w);
        return it == windows_.end() || it->second.shown || manager() == XCB_WINDOW_NONE;
    }
    bool holds(xcb_window_t w) {
        auto it = windows_.find(w);
        return it != windows_.end() && it->second.held && manager() != XCB_WINDOW_NONE;
    }

    void listen(QObject* context, std::function<void()> changed) {
        std::erase_if(listeners_, [](const Callback& l) { return !l.first; });
        listeners_.emplace_back(context, std::move(changed));
    }

    void afterCaughtUp(QObject* context, std::function<void()> then) {
        if (manager() == XCB_WINDOW_NONE) {
            if (context) then();
            return;
        }
        waiting_.emplace_back(context, std::move(then));
        if (asked_.empty()) ask();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (auto it = windows_.find(mapped->window); it != windows_.end()) {
                    it->second.shown = true;
                    changed();
                }
                break;
            }
            case XCB_PROPERTY_NOTIFY:
                propertyChanged(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
                break;
            case XCB_CONFIGURE_NOTIFY:
                if (asking(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window) &&
                    !byFrameExtents_) {
                    answered();
                }
                break;
            case XCB_DESTROY_NOTIFY: {
                const xcb_window_t gone =
                    reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
                windows_.erase(gone);
                if (gone == manager_) {
                    managerKnown_ = false;
                    answered();  // nobody is left to read what it was told
                    changed();   // nor to show or let go of a window
                }
                break;
            }
            default: break;
        }
        return false;
    }

 private:
    struct Held {
        bool shown = true;
        bool held = false;
    };

    explicit ManagerWatch(xcb_connection_t* c)
        : QObject(QCoreApplication::instance()), connection_(c) {
        const auto names = x11::atoms(
            c, {"WM_STATE", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WM_STATE_ABOVE",
                "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
        wmState_ = names[0];
        check_ = names[1];
        supported_ = names[2];
        above_ = names[3];
        requestExtents_ = names[4];
        extents_ = names[5];
        root_ = x11::root(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The running window manager's own window, or none. A window manager
    // that runs names a window of its own on the root window, which names
    // itself in turn (one that has gone leaves the first behind). Asked
    // again only when the root window's says so or that window goes.
    xcb_window_t manager() {
        if (managerKnown_) return manager_;
        managerKnown_ = true;
        manager_ = XCB_WINDOW_NONE;
        keepsAbove_ = false;
        weston_ = false;
        const auto check = x11::values(connection_, root_, check_, XCB_ATOM_WINDOW);
        if (check.size() != 1 ||
            x11::values(connection_, check[0], check_, XCB_ATOM_WINDOW) != check) {
            return manager_;
        }
        manager_ = check[0];
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, manager_, XCB_CW_EVENT_MASK, &structure);
        const auto supported = x11::values(connection_, root_, supported_, XCB_ATOM_ATOM);
        const auto offers = [&](xcb_atom_t a) {
            return a != XCB_ATOM_NONE && std::ranges::find(supported, a) != supported.end();
        };
        keepsAbove_ = offers(above_);
        byFrameExtents_ = offers(requestExtents_);
        weston_ = isWestonManager(connection_, manager_);
        xcb_flush(connection_);
        return manager_;
    }

    void propertyChanged(const xcb_property_notify_event_t& e) {
        if (e.window == root_ && (e.atom == check_ || e.atom == supported_)) {
            managerKnown_ = false;
        } else if (asking(e.window) && e.atom == extents_ && byFrameExtents_ &&
                   e.state == XCB_PROPERTY_NEW_VALUE) {
            answered();
        } else if (e.atom == wmState_) {
            auto it = windows_.find(e.window);
            if (it == windows_.end()) it = windows_.emplace(e.window, Held{}).first;
            const auto state = e.state == XCB_PROPERTY_DELETE
                                   ? std::vector<uint32_t>{}
                                   : x11::values(connection_, e.window, wmState_, wmState_);
            // Normal or Iconic: held, and a minimised window counts as shown.
            it->second.held = !state.empty() && state.front() != 0;
            if (!state.empty() && state.front() == 3) it->second.shown = true;
            changed();
        }
    }

    void changed() { runAll(listeners_); }

    void ask() {
        asked_ = std::exchange(waiting_, {});
        if (manager() == XCB_WINDOW_NONE) return answered();
        askAnew();
    }

    // The question: the frame extents of a window never shown, where the
    // window manager offers to tell them; elsewhere a move of that window,
    // which it grants by moving it. Each time on a window of its own, so
    // that no answer is taken for another's.
    void askAnew() {
        const xcb_window_t probe = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        probes_.push_back(probe);
        if (byFrameExtents_) {
            xcb_client_message_event_t request{};
            request.response_type = XCB_CLIENT_MESSAGE;
            request.format = 32;
            request.window = probe;
            request.type = requestExtents_;
            xcb_send_event(
                connection_, 0, root_,
                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                reinterpret_cast<const char*>(&request));
        } else {
            const uint32_t place[] = {static_cast<uint32_t>(-11), static_cast<uint32_t>(-11)};
            xcb_configure_window(connection_, probe, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                 place);
        }
        xcb_flush(connection_);
        // One that offers the question answers it, if late, and is asked
        // again (still starting, it may have missed it), never given up on
        // while it runs. Not all grant a move (Weston's leaves a window it
        // does not hold alone): that answer is waited for a second.
        QTimer::singleShot(1000, this, [this, question = ++questions_] {
            if (question != questions_ || asked_.empty()) return;
            if (!byFrameExtents_ || manager() == XCB_WINDOW_NONE) return answered();
            askAnew();
        });
    }

    bool asking(xcb_window_t w) const { return std::ranges::find(probes_, w) != probes_.end(); }

    void answered() {
        if (asked_.empty()) return;
        for (const xcb_window_t probe : std::exchange(probes_, {})) {
            xcb_destroy_window(connection_, probe);
        }
        xcb_flush(connection_);
        runAll(std::exchange(asked_, {}));
        if (!waiting_.empty()) ask();
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t wmState_, check_, supported_, above_, requestExtents_, extents_;
    bool managerKnown_ = false;
    xcb_window_t manager_ = XCB_WINDOW_NONE;
    bool keepsAbove_ = false;
    bool byFrameExtents_ = false;
    bool weston_ = false;
    std::map<xcb_window_t, Held> windows_;
    std::vector<Callback> listeners_;
    // The windows the question out was asked on, asked again on each.
    std::vector<xcb_window_t> probes_;
    int questions_ = 0;
    // Those the question out now answers, and those that came after it.
    std::vector<Callback> asked_;
    std::vector<Callback> waiting_;
};

ManagerWatch* watch() {
    xcb_connection_t* c = x11::connection();
    return c ? ManagerWatch::of(c) : nullptr;
}

using x11::nativeId;

#else
// Without X there is no window manager to ask or wait for.
struct ManagerWatch {
    bool keepsAbove() { return false; }
    bool weston() { return false; }
    void mapRequested(WId) {}
    bool hasShown(WId) { return true; }
    bool holds(WId) { return false; }
    void listen(QObject*, const std::function<void()>&) {}
    void afterCaughtUp(QObject*, const std::function<void()>&) {}
};
ManagerWatch* watch() { return nullptr; }
WId nativeId(const QWidget& window) { return window.internalWinId(); }
#endif

}  // namespace

bool desktopKeepsAbove() {
    if (ManagerWatch* w = watch()) return w->keepsAbove();
    const QString platform = QGuiApplication::platformName();
    return platform == u"windows" || platform == u"cocoa";
}

bool stripsBypassManager() {
    ManagerWatch* w = watch();
    return w && w->weston();
}

void mapRequested(const QWidget& window, bool placedFirstTime) {
    ManagerWatch* w = watch();
    if (!w || !window.internalWinId()) return;
    w->mapRequested(nativeId(window));
    if (placedFirstTime && w->weston()) {
        westonFirstMap(window, inScreenPixels(window, window.pos()));
    }
}

bool managerHasShown(const QWidget& window) {
    ManagerWatch* w = watch();
    return !w || !window.internalWinId() || w->hasShown(nativeId(window));
}

bool managerHolds(const QWidget& window) {
    ManagerWatch* w = watch();
    return w && window.internalWinId() && w->holds(nativeId(window));
}

void onManagerChange(QObject* context, std::function<void()> changed) {
    if (ManagerWatch* w = watch()) w->listen(context, std::move(changed));
}

void afterManagerCaughtUp(QObject* context, std::function<void()> then) {
    if (ManagerWatch* w = watch()) {
        w->afterCaughtUp(context, std::move(then));
    } else if (context) {
        then();
    }
}

std::optional<QPoint> frameCornerOnScreen(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return std::nullopt;
    if (watch()->weston()) return westonVisibleCorner(window);
    // The window's corner on the screen, less the frame the window manager
    // says it drew around it: its frame window may be larger (mutter's has
    // borders to grab that it does not count).
    const xcb_window_t id = nativeId(window);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, x11::root(c), 0, 0), nullptr);
    if (!at) return std::nullopt;
    QPoint corner(at->dst_x, at->dst_y);
    std::free(at);
    const auto extents = x11::values(c, id, x11::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
        corner -= QPoint(static_cast<int>(extents[0]), static_cast<int>(extents[2]));
    }
    return corner;
#else
    (void)window;
    return std::nullopt;
#endif
}

QPoint inScreenPixels(const QWidget& window, QPoint point) {
    const QScreen* screen = window.screen();
    if (!screen) return point;
    const QPoint origin = screen->geometry().topLeft();
    const double ratio = screen->devicePixelRatio();
    return origin + QPoint(static_cast<int>(std::lround((point.x() - origin.x()) * ratio)),
                           static_cast<int>(std::lround((point.y() - origin.y()) * ratio)));
}

void standWhereItStood(QWidget& window, QPoint corner) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return;
    if (watch()->weston()) {
        tellWestonCorner(window, corner);
        return;
    }
    const uint32_t at[] = {static_cast<uint32_t>(corner.x()), static_cast<uint32_t>(corner.y())};
    xcb_configure_window(c, nativeId(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
#else
    (void)window;
    (void)corner;
#endif
}

}  // namespace zk::desktop
