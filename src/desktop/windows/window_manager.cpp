#include "desktop/windows/window_manager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <utility>

#ifdef ZK_HAVE_XCB
#include <QTimer>
#include <cstdlib>

#include "desktop/x11/catch_up_question.h"
#include "desktop/x11/events.h"
#include "desktop/x11/managed_windows.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/running_manager.h"
#endif

#include "desktop/x11/weston_frames.h"

namespace zk::desktop {

namespace {

#ifdef ZK_HAVE_XCB
// How long the window manager is given to show a window or let it go: a
// busy one may show a window more than a second late; one that takes this
// long has stopped reading.
constexpr std::chrono::milliseconds ManagerAnswersWithin{5000};

// What the program knows of the window manager on Qt's connection. Lives
// with the application.
class ManagerWatch : public QObject {
 public:
    static ManagerWatch* of(xcb_connection_t* c) {
        static QPointer<ManagerWatch> watch;
        if (!watch || watch->connection_ != c) {
            delete watch.data();
            watch = new ManagerWatch(c);
        }
        return watch;
    }

    RunningManager& manager() { return manager_; }
    ManagedWindows& windows() { return windows_; }
    CatchUpQuestion& question() { return question_; }

 private:
    explicit ManagerWatch(xcb_connection_t* c)
        : QObject(QCoreApplication::instance()),
          connection_(c),
          manager_(c),
          windows_(c, manager_, ManagerAnswersWithin),
          question_(c, manager_) {
        answerSyncRequests(c);
    }

    // A window manager that synchronises its frames with the window's
    // drawing (KWin) asks before it shows a window, and shows it once the
    // window has drawn itself after the question. Qt answers only with a
    // drawing that comes after it: a window that drew itself just before
    // would stay off the screen until the window manager gives up waiting,
    // seconds later. It draws itself again at each question.
    void answerSyncRequests(xcb_connection_t* c) {
        const auto names = x11::atoms(c, {"WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST"});
        x11::onEvent(this, XCB_CLIENT_MESSAGE, [names](const xcb_generic_event_t& event) {
            const auto& message = x11::as<xcb_client_message_event_t>(event);
            if (message.type != names[0] || message.data.data32[0] != names[1]) return;
            if (QWidget* w = QWidget::find(static_cast<WId>(message.window))) {
                QTimer::singleShot(0, w, [w] { w->repaint(); });
            }
        });
    }

    xcb_connection_t* connection_;
    RunningManager manager_;
    ManagedWindows windows_;
    CatchUpQuestion question_;
};

ManagerWatch* watch() {
    xcb_connection_t* c = x11::connection();
    return c ? ManagerWatch::of(c) : nullptr;
}
#endif

}  // namespace

bool desktopKeepsAbove() {
#ifdef ZK_HAVE_XCB
    if (ManagerWatch* w = watch()) return w->manager().keepsAbove();
#endif
    const QString platform = QGuiApplication::platformName();
    return platform == u"windows" || platform == u"cocoa";
}

bool desktopTellsWorkArea() {
#ifdef ZK_HAVE_XCB
    if (ManagerWatch* w = watch()) return w->manager().tellsWorkArea();
#endif
    return true;
}

bool stripsBypassManager() {
#ifdef ZK_HAVE_XCB
    if (ManagerWatch* w = watch()) return w->manager().isWeston();
#endif
    return false;
}

void mapRequested(const QWidget& window, bool placedFirstTime) {
#ifdef ZK_HAVE_XCB
    ManagerWatch* w = watch();
    if (!w || !window.internalWinId()) return;
    w->windows().mapRequested(window);
    if (w->manager().isWeston()) followWestonFrame(window);
    if (placedFirstTime && w->manager().isWeston()) {
        westonFirstMap(window, inScreenPixels(window, window.pos()));
    }
#else
    (void)window;
    (void)placedFirstTime;
#endif
}

void onFramesRestacked(QObject* context, std::function<void()> restacked) {
#ifdef ZK_HAVE_XCB
    onWestonFramesRestacked(context, std::move(restacked));
#else
    (void)context;
    (void)restacked;
#endif
}

bool managerHasShown(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    ManagerWatch* w = watch();
    return !w || !window.internalWinId() || w->windows().hasShown(x11::nativeId(window));
#else
    (void)window;
    return true;
#endif
}

bool managerHolds(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    ManagerWatch* w = watch();
    return w && window.internalWinId() && w->windows().holds(x11::nativeId(window));
#else
    (void)window;
    return false;
#endif
}

void onManagerChange(QObject* context, std::function<void()> changed) {
#ifdef ZK_HAVE_XCB
    if (ManagerWatch* w = watch()) w->windows().onChange(context, std::move(changed));
#else
    (void)context;
    (void)changed;
#endif
}

void afterManagerCaughtUp(QObject* context, std::function<void()> then,
                          std::optional<std::chrono::milliseconds> atMost) {
#ifdef ZK_HAVE_XCB
    if (ManagerWatch* w = watch()) {
        w->question().after(context, std::move(then), atMost);
        return;
    }
#else
    (void)atMost;
#endif
    if (context) then();
}

std::optional<QPoint> frameCornerOnScreen(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return std::nullopt;
    if (watch()->manager().isWeston()) return westonVisibleCorner(window);
    // The window's corner on the screen, less the frame the window manager
    // says it drew around it: its frame window may be larger (mutter's has
    // borders to grab that it does not count).
    const xcb_window_t id = x11::nativeId(window);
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
    QScreen* screen = window.screen();
    if (!screen) return point;
    // By the screen that holds the point: a window standing across two
    // screens is on the one that holds its middle, its corner may not be.
    if (QScreen* holding = screen->virtualSiblingAt(point)) screen = holding;
    const QPoint origin = screen->geometry().topLeft();
    const double ratio = screen->devicePixelRatio();
    return origin + QPoint(static_cast<int>(std::lround((point.x() - origin.x()) * ratio)),
                           static_cast<int>(std::lround((point.y() - origin.y()) * ratio)));
}

QPoint fromScreenPixels(const QWidget& window, QPoint point) {
    QScreen* screen = window.screen();
    if (!screen) return point;
    // By the screen whose pixels hold the point.
    for (QScreen* s : screen->virtualSiblings()) {
        const QRect g = s->geometry();
        const double r = s->devicePixelRatio();
        const QRect pixels(
            g.topLeft(), QSize(int(std::lround(g.width() * r)), int(std::lround(g.height() * r))));
        if (pixels.contains(point)) screen = s;
    }
    const QPoint origin = screen->geometry().topLeft();
    const double ratio = screen->devicePixelRatio();
    return origin + QPoint(static_cast<int>(std::lround((point.x() - origin.x()) / ratio)),
                           static_cast<int>(std::lround((point.y() - origin.y()) / ratio)));
}

namespace {

// The window's client area in the screen's own pixels, as the X server has
// it now.
std::optional<QRect> clientInScreenPixels(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return std::nullopt;
    const xcb_window_t id = x11::nativeId(window);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, x11::root(c), 0, 0), nullptr);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    std::optional<QRect> client;
    if (at && size) client = QRect(at->dst_x, at->dst_y, size->width, size->height);
    std::free(at);
    std::free(size);
    return client;
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace

std::optional<QRect> frameOnScreen(const QWidget& window) {
    const std::optional<QRect> client = clientInScreenPixels(window);
    if (!client) return std::nullopt;
    // Where the frame's corner is not known, the client's stands for it.
    const QPoint corner = frameCornerOnScreen(window).value_or(client->topLeft());
    // Its right and bottom edges as wide as the window manager says, or,
    // where it says nothing, as the left one.
    QPoint beyond(client->left() - corner.x(), client->left() - corner.x());
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    const auto extents = x11::values(c, x11::nativeId(window), x11::atom(c, "_NET_FRAME_EXTENTS"),
                                     XCB_ATOM_CARDINAL);
    if (extents.size() == 4) beyond = QPoint(int(extents[1]), int(extents[3]));
#endif
    return QRect(fromScreenPixels(window, corner),
                 fromScreenPixels(window, client->bottomRight() + beyond));
}

std::optional<QRect> clientOnScreen(const QWidget& window) {
    const std::optional<QRect> client = clientInScreenPixels(window);
    if (!client) return std::nullopt;
    return QRect(fromScreenPixels(window, client->topLeft()),
                 fromScreenPixels(window, client->bottomRight()));
}

void standWhereItStood(QWidget& window, QPoint corner) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return;
    if (watch()->manager().isWeston()) {
        tellWestonCorner(window, corner);
        return;
    }
    const uint32_t at[] = {static_cast<uint32_t>(corner.x()), static_cast<uint32_t>(corner.y())};
    xcb_configure_window(c, x11::nativeId(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
#else
    (void)window;
    (void)corner;
#endif
}

}  // namespace zk::desktop
