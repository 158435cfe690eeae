/*
 * Follows the frames a window manager puts windows into, from the X events Qt's connection
 * delivers. A reparent notice marks a window as framed; once it is both followed and framed, watch
 * finds its top ancestor below the root, selects structure events on it and records it in frames_.
 * Configure and map notices on a recorded frame, and frame extents changes on a followed window,
 * then go to every onAnyChange call and to the window's own listeners. A destroy notice drops all
 * kept for that window.
 */
#include "desktop/x11/frame_watch.h"

#include <QCoreApplication>
#include <utility>

#include "desktop/x11/events.h"
#include "desktop/x11/properties.h"

namespace zk::desktop::x11 {

// One watch per connection: a call with another connection deletes the old watch, with its
// followed windows and listeners, and makes a new one.
FrameWatch& FrameWatch::of(xcb_connection_t* c) {
    static QPointer<FrameWatch> watch;
    if (!watch || watch->connection_ != c) {
        delete watch.data();
        watch = new FrameWatch(c);
    }
    return *watch;
}

FrameWatch::FrameWatch(xcb_connection_t* c)
    : QObject(QCoreApplication::instance()),
      connection_(c),
      extents_(atom(c, "_NET_FRAME_EXTENTS")) {
    // Qt asks for the structure events of its own windows: a window put
    // into a frame says so.
    onEvent(this, XCB_REPARENT_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto& put = as<xcb_reparent_notify_event_t>(event);
        // The notice also reaches the old and new parents where they select substructure events;
        // only the copy reported on the window itself counts.
        if (put.event != put.window) return;
        framed_.insert(put.window);
        if (followed_.contains(put.window)) watch(put.window);
    });
    onEvent(this, XCB_CONFIGURE_NOTIFY, [this](const xcb_generic_event_t& event) {
        if (event.response_type & 0x80) return;  // a notice someone sent
        const auto& moved = as<xcb_configure_notify_event_t>(event);
        if (const auto it = frames_.find(moved.window); it != frames_.end()) {
            changed(it->second, Change::Configured);
        }
    });
    onEvent(this, XCB_MAP_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto it = frames_.find(as<xcb_map_notify_event_t>(event).window);
        if (it != frames_.end()) changed(it->second, Change::Mapped);
    });
    onEvent(this, XCB_PROPERTY_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto& property = as<xcb_property_notify_event_t>(event);
        if (property.atom == extents_ && followed_.contains(property.window)) {
            changed(property.window, Change::Extents);
        }
    });
    onEvent(this, XCB_DESTROY_NOTIFY, [this](const xcb_generic_event_t& event) {
        gone(as<xcb_destroy_notify_event_t>(event).window);
    });
}

void FrameWatch::follow(xcb_window_t window) {
    followed_.insert(window);
    // A window never put into a frame has none to look for: the window
    // manager frames it only once it is asked to map it, and says so.
    if (framed_.contains(window)) watch(window);
}

void FrameWatch::onChange(xcb_window_t window, QObject* context, std::function<void()> changed) {
    listeners_[window].add(context, std::move(changed));
}

void FrameWatch::onAnyChange(QObject* context, AnyChange changed) {
    std::erase_if(anyone_, [](const Anyone& a) { return !a.context; });
    anyone_.push_back({context, std::move(changed)});
}

void FrameWatch::watch(xcb_window_t window) {
    // A frame recorded for the window before is dropped, so a new frame replaces it rather than
    // both reporting.
    std::erase_if(frames_, [window](const auto& f) { return f.second == window; });
    const xcb_window_t frame = topOf(connection_, window);
    // No answer, nesting deeper than topOf walks, or a window whose parent is the root all leave
    // nothing to follow.
    if (frame == XCB_WINDOW_NONE || frame == window) return;
    // Checked, so a frame destroyed meanwhile is not recorded.
    if (!selectEvents(connection_, frame, XCB_EVENT_MASK_STRUCTURE_NOTIFY)) return;
    frames_[frame] = window;
    // It may have been mapped or moved before its notices came here.
    changed(window, Change::Found);
}

void FrameWatch::changed(xcb_window_t window, Change change) {
    // Copies are walked, so a call may register or drop listeners while the loop runs.
    const std::vector<Anyone> anyone = anyone_;
    for (const Anyone& a : anyone) {
        if (a.context) a.changed(window, change);
    }
    if (const auto it = listeners_.find(window); it != listeners_.end()) {
        const Listeners listeners = it->second;
        listeners.tell();
    }
}

void FrameWatch::gone(xcb_window_t window) {
    followed_.erase(window);
    framed_.erase(window);
    listeners_.erase(window);
    std::erase_if(frames_,
                  [window](const auto& f) { return f.first == window || f.second == window; });
}

}  // namespace zk::desktop::x11
