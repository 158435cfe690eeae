#include "desktop/x11/weston_frames.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#ifdef ZK_HAVE_XCB
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "desktop/x11/events.h"
#include "desktop/x11/listeners.h"
#include "desktop/x11/properties.h"
#endif

namespace zk::desktop {

#ifdef ZK_HAVE_XCB
namespace {

// The frame Weston put the window into, or none while it is a child of the
// root window.
xcb_window_t frameOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), &error);
    std::free(error);
    xcb_window_t frame = XCB_WINDOW_NONE;
    if (tree && tree->parent != tree->root) frame = tree->parent;
    std::free(tree);
    return frame;
}

std::optional<QPoint> cornerOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error);
    std::free(error);
    std::optional<QPoint> corner;
    if (geometry) corner = QPoint(geometry->x, geometry->y);
    std::free(geometry);
    return corner;
}

// How far Weston's frames reach beyond their visible part, left and up,
// learnt from the first frame it puts in its place. Weston makes a frame at
// the screen's corner and moves it there once the window has drawn itself:
// the frame's own configure notices say when. Lives with the application.
class ShadowWatch : public QObject {
 public:
    static ShadowWatch& instance() {
        static QPointer<ShadowWatch> watch;
        if (!watch) watch = new ShadowWatch;
        return *watch;
    }

    const std::optional<QPoint>& shadow() const { return shadow_; }

    void firstMap(xcb_connection_t* c, xcb_window_t window, QPoint asked) {
        if (shadow_) return;
        connection_ = c;
        asked_[window] = asked;
    }

 private:
    ShadowWatch() : QObject(QCoreApplication::instance()) {
        x11::onEvent(this, XCB_MAP_NOTIFY, [this](const xcb_generic_event_t& event) {
            mapped(x11::as<xcb_map_notify_event_t>(event).window);
        });
        x11::onEvent(this, XCB_CONFIGURE_NOTIFY, [this](const xcb_generic_event_t& event) {
            const auto& moved = x11::as<xcb_configure_notify_event_t>(event);
            if (!shadow_ && frames_.contains(moved.window)) {
                placed(moved.window, QPoint(moved.x, moved.y));
            }
        });
    }

    void mapped(xcb_window_t window) {
        if (shadow_ || !asked_.contains(window)) return;
        const xcb_window_t frame = frameOf(connection_, window);
        if (frame == XCB_WINDOW_NONE) return;
        frames_[frame] = window;
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, frame, XCB_CW_EVENT_MASK, &structure);
        xcb_flush(connection_);
        // Already in its place.
        if (const auto corner = cornerOf(connection_, frame)) placed(frame, *corner);
    }

    void placed(xcb_window_t frame, QPoint corner) {
        if (corner.isNull()) return;  // not yet in its place
        shadow_ = asked_[frames_[frame]] - corner;
        asked_.clear();
        frames_.clear();
    }

    xcb_connection_t* connection_ = nullptr;
    std::optional<QPoint> shadow_;
    std::map<xcb_window_t, QPoint> asked_;
    std::map<xcb_window_t, xcb_window_t> frames_;
};

// Tells Qt where each followed window stands whenever Weston moves its
// frame, as a window manager of X tells a client it moved it: Weston tells
// nothing, and Qt would keep the place it guessed before (a combo box's
// list would open where the box stood before a drag, a strip stay behind).
// The frame's own configure notices say when, the X server where. Lives
// with the application.
class FrameFollower : public QObject {
 public:
    static FrameFollower& instance() {
        static QPointer<FrameFollower> follower;
        if (!follower) follower = new FrameFollower;
        return *follower;
    }

    void onRestacked(QObject* context, std::function<void()> restacked) {
        restacked_.add(context, std::move(restacked));
    }

    void follow(xcb_connection_t* c, xcb_window_t window) {
        connection_ = c;
        followed_.insert(window);
        if (const xcb_window_t frame = frameOf(c, window); frame != XCB_WINDOW_NONE) {
            watch(frame, window);
        }
    }

 private:
    FrameFollower() : QObject(QCoreApplication::instance()) {
        x11::onEvent(this, XCB_REPARENT_NOTIFY, [this](const xcb_generic_event_t& event) {
            const auto& put = x11::as<xcb_reparent_notify_event_t>(event);
            if (followed_.contains(put.window)) watch(put.parent, put.window);
        });
        x11::onEvent(this, XCB_CONFIGURE_NOTIFY, [this](const xcb_generic_event_t& event) {
            if (event.response_type & 0x80) return;  // a notice someone sent
            const auto& moved = x11::as<xcb_configure_notify_event_t>(event);
            if (const auto it = frames_.find(moved.window); it != frames_.end()) {
                tell(it->second);
                restacked_.tell();
            }
        });
        x11::onEvent(this, XCB_MAP_NOTIFY, [this](const xcb_generic_event_t& event) {
            if (frames_.contains(x11::as<xcb_map_notify_event_t>(event).window)) restacked_.tell();
        });
        x11::onEvent(this, XCB_DESTROY_NOTIFY, [this](const xcb_generic_event_t& event) {
            const xcb_window_t gone = x11::as<xcb_destroy_notify_event_t>(event).window;
            followed_.erase(gone);
            std::erase_if(frames_,
                          [gone](const auto& f) { return f.first == gone || f.second == gone; });
        });
    }

    void watch(xcb_window_t frame, xcb_window_t window) {
        if (frame == x11::root(connection_)) return;
        std::erase_if(frames_, [window](const auto& f) { return f.second == window; });
        frames_[frame] = window;
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, frame, XCB_CW_EVENT_MASK, &structure);
        xcb_flush(connection_);
        // It may have been mapped on top before its notices came here.
        restacked_.tell();
    }

    // The window's place on the root window and its size, as the X server
    // has them now, sent to the window's own listeners only: Weston hears
    // of its frames' children through the frames.
    void tell(xcb_window_t window) {
        xcb_connection_t* c = connection_;
        xcb_get_geometry_reply_t* size =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, x11::root(c), 0, 0), nullptr);
        if (size && at) {
            xcb_configure_notify_event_t notice{};
            notice.response_type = XCB_CONFIGURE_NOTIFY;
            notice.event = window;
            notice.window = window;
            notice.above_sibling = XCB_WINDOW_NONE;
            notice.x = at->dst_x;
            notice.y = at->dst_y;
            notice.width = size->width;
            notice.height = size->height;
            xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&notice));
            xcb_flush(c);
        }
        std::free(size);
        std::free(at);
    }

    xcb_connection_t* connection_ = nullptr;
    std::set<xcb_window_t> followed_;
    std::map<xcb_window_t, xcb_window_t> frames_;  // frame -> window
    Listeners restacked_;
};

}  // namespace

bool isWestonManager(xcb_connection_t* c, xcb_window_t manager) {
    const auto names = x11::atoms(c, {"_NET_WM_NAME", "UTF8_STRING"});
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, manager, names[0], names[1], 0, 64), &error);
    std::free(error);
    std::string name;
    if (reply && reply->format == 8) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return name == "Weston WM";
}
#endif

void westonFirstMap(const QWidget& window, QPoint asked) {
#ifdef ZK_HAVE_XCB
    if (xcb_connection_t* c = x11::connection(); c && window.internalWinId()) {
        ShadowWatch::instance().firstMap(c, x11::nativeId(window), asked);
    }
#else
    (void)window;
    (void)asked;
#endif
}

std::optional<QPoint> westonVisibleCorner(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return std::nullopt;
    const std::optional<QPoint> shadow = ShadowWatch::instance().shadow();
    const xcb_window_t frame =
        shadow ? frameOf(c, x11::nativeId(window)) : xcb_window_t{XCB_WINDOW_NONE};
    if (frame == XCB_WINDOW_NONE) return std::nullopt;
    const std::optional<QPoint> corner = cornerOf(c, frame);
    if (!corner) return std::nullopt;
    return *corner + *shadow;
#else
    (void)window;
    return std::nullopt;
#endif
}

void onWestonFramesRestacked(QObject* context, std::function<void()> restacked) {
#ifdef ZK_HAVE_XCB
    FrameFollower::instance().onRestacked(context, std::move(restacked));
#else
    (void)context;
    (void)restacked;
#endif
}

void followWestonFrame(const QWidget& window) {
#ifdef ZK_HAVE_XCB
    if (xcb_connection_t* c = x11::connection(); c && window.internalWinId()) {
        FrameFollower::instance().follow(c, x11::nativeId(window));
    }
#else
    (void)window;
#endif
}

void tellWestonCorner(const QWidget& window, QPoint corner) {
#ifdef ZK_HAVE_XCB
    xcb_connection_t* c = x11::connection();
    if (!c || !window.internalWinId()) return;
    const xcb_window_t id = x11::nativeId(window);
    const xcb_window_t frame = frameOf(c, id);
    if (frame == XCB_WINDOW_NONE) return;
    // Weston hears of its frames' children through the frame; it reads the
    // notice's window and position, whoever sent it.
    const double ratio = window.screen() ? window.screen()->devicePixelRatio() : 1.0;
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = frame;
    notice.window = id;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = static_cast<int16_t>(corner.x());
    notice.y = static_cast<int16_t>(corner.y());
    notice.width = static_cast<uint16_t>(std::lround(window.width() * ratio));
    notice.height = static_cast<uint16_t>(std::lround(window.height() * ratio));
    xcb_send_event(c, 0, frame, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notice));
    xcb_flush(c);
#else
    (void)window;
    (void)corner;
#endif
}

}  // namespace zk::desktop
