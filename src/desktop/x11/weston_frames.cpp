/*
 * Measures and works around the shadow that Weston's frames hold inside their X window.
 * westonFirstMap notes the corner asked for a window. When that window is mapped, its frame is
 * watched. The frame's first position away from the screen's corner then gives the shadow as the
 * asked corner less the frame's corner, learnt once for all frames. westonVisibleCorner adds that
 * shadow to any frame's place. The two tell functions send made-up configure notices, one to the
 * frame for Weston and one to the window for Qt.
 */
#include "desktop/x11/weston_frames.h"

#include <QCoreApplication>
#include <QPointer>
#include <cstdlib>
#include <map>
#include <string>

#include "desktop/x11/events.h"
#include "desktop/x11/properties.h"

namespace zk::desktop::x11 {

namespace {

// How far Weston's frames reach beyond their visible part, left and up,
// learnt from the first frame it puts in its place. Weston makes a frame at
// the screen's corner and moves it there once the window has drawn itself:
// the frame's own configure notices say when. Lives with the application.
class ShadowWatch : public QObject {
 public:
    static ShadowWatch& instance() {
        // The watch belongs to the application object. The QPointer turns null once that deletes
        // it, so a later call makes a new watch rather than returning a deleted one.
        static QPointer<ShadowWatch> watch;
        if (!watch) watch = new ShadowWatch;
        return *watch;
    }

    const std::optional<Point>& shadow() const { return shadow_; }

    void firstMap(xcb_connection_t* c, xcb_window_t window, Point asked) {
        // Once the shadow is known, further windows are not recorded. A window handed over twice
        // keeps only its latest asked corner.
        if (shadow_) return;
        connection_ = c;
        asked_[window] = asked;
    }

 private:
    ShadowWatch() : QObject(QCoreApplication::instance()) {
        onEvent(this, XCB_MAP_NOTIFY, [this](const xcb_generic_event_t& event) {
            mapped(as<xcb_map_notify_event_t>(event).window);
        });
        onEvent(this, XCB_CONFIGURE_NOTIFY, [this](const xcb_generic_event_t& event) {
            const auto& moved = as<xcb_configure_notify_event_t>(event);
            // Only frames chosen in mapped() are followed, and only until the shadow is learnt.
            if (!shadow_ && frames_.contains(moved.window)) {
                placed(moved.window, Point{moved.x, moved.y});
            }
        });
    }

    void mapped(xcb_window_t window) {
        // Only windows handed to firstMap() are measured.
        if (shadow_ || !asked_.contains(window)) return;
        const xcb_window_t frame = topOf(connection_, window);
        // A window that is itself a child of the root has no frame to measure.
        if (frame == XCB_WINDOW_NONE || frame == window) return;
        // If the frame went before it could be watched, this window is given up. Its asked corner
        // stays, unused.
        if (!selectEvents(connection_, frame, XCB_EVENT_MASK_STRUCTURE_NOTIFY)) return;
        frames_[frame] = window;
        // Already in its place.
        if (const auto at = inParent(connection_, frame)) placed(frame, at->corner());
    }

    void placed(xcb_window_t frame, Point corner) {
        // Weston first makes the frame at the screen's corner (0,0), so that position is taken as
        // not yet placed.
        if (corner == Point{}) return;  // not yet in its place
        // For example, asked (100,50) with the frame placed at (76,26) gives a shadow of (24,24).
        shadow_ = asked_[frames_[frame]] - corner;
        // Clearing both maps ends the learning: later map and configure notices are ignored.
        asked_.clear();
        frames_.clear();
    }

    xcb_connection_t* connection_ = nullptr;
    std::optional<Point> shadow_;
    std::map<xcb_window_t, Point> asked_;
    std::map<xcb_window_t, xcb_window_t> frames_;
};

}  // namespace

bool isWestonManager(xcb_connection_t* c, xcb_window_t manager) {
    // Reads at most 64 32-bit units of the name, and only as 8-bit text. Without a reply, or in
    // another format, the name stays empty and the answer is false.
    const auto names = atoms(c, {"_NET_WM_NAME", "UTF8_STRING"});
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

void westonFirstMap(xcb_connection_t* c, xcb_window_t window, Point asked) {
    ShadowWatch::instance().firstMap(c, window, asked);
}

std::optional<Point> westonVisibleCorner(xcb_connection_t* c, xcb_window_t window) {
    const std::optional<Point> shadow = ShadowWatch::instance().shadow();
    if (!shadow) return std::nullopt;
    const xcb_window_t frame = topOf(c, window);
    if (frame == XCB_WINDOW_NONE || frame == window) return std::nullopt;
    const std::optional<Rect> at = inParent(c, frame);
    if (!at) return std::nullopt;
    // With a shadow of (24,24) and the frame at (300,200) in its parent, the visible corner is
    // (324,224).
    return at->corner() + *shadow;
}

void tellWestonCorner(xcb_connection_t* c, xcb_window_t window, Point corner, Size size) {
    const xcb_window_t frame = topOf(c, window);
    if (frame == XCB_WINDOW_NONE || frame == window) return;
    // Weston hears of its frames' children through the frame; it reads the
    // notice's window and position, whoever sent it.
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = frame;
    notice.window = window;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = static_cast<int16_t>(corner.x);
    notice.y = static_cast<int16_t>(corner.y);
    notice.width = static_cast<uint16_t>(size.width);
    notice.height = static_cast<uint16_t>(size.height);
    // The substructure mask on the frame reaches clients listening for the frame's children, which
    // is how Weston hears of them.
    sendEvent(c, frame, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, &notice);
}

void tellWhereItStands(xcb_connection_t* c, xcb_window_t window) {
    // Root coordinates, as a window manager's notice gives them, not the window's place in its
    // frame.
    const std::optional<Rect> at = onRoot(c, window);
    if (!at) return;
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = static_cast<int16_t>(at->x);
    notice.y = static_cast<int16_t>(at->y);
    notice.width = static_cast<uint16_t>(at->width);
    notice.height = static_cast<uint16_t>(at->height);
    // The structure mask on the window itself reaches only its own listeners, Qt among them, not
    // the frame's.
    sendEvent(c, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, &notice);
}

}  // namespace zk::desktop::x11
