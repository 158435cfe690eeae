/*
 * Tracks the running window manager and what it offers, learning it lazily and dropping it when
 * the X server's events say it may have changed. The constructor subscribes to destroy notices,
 * for the manager's own window, and to property notices, for the root window's two properties.
 * known() runs learn() only when nothing is held, and forget() clears what is held and then calls
 * the listeners, so the next question learns afresh. A listener that asks again from inside its
 * call therefore sees the new state.
 */
#include "desktop/x11/running_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "desktop/x11/events.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/weston_frames.h"

namespace zk::desktop::x11 {

RunningManager::RunningManager(xcb_connection_t* c)
    : connection_(c),
      root_(x11::root(c)),
      check_(x11::atom(c, "_NET_SUPPORTING_WM_CHECK")),
      supported_(x11::atom(c, "_NET_SUPPORTED")) {
    x11::onEvent(this, XCB_DESTROY_NOTIFY, [this](const xcb_generic_event_t& event) {
        const xcb_window_t gone = x11::as<xcb_destroy_notify_event_t>(event).window;
        // Only a destroy of the window that was learnt counts. When nothing is learnt yet, or no
        // manager was found (window NONE), there is nothing to drop.
        if (known_ && known_->window != XCB_WINDOW_NONE && gone == known_->window) forget();
    });
    x11::onEvent(this, XCB_PROPERTY_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto& changed = x11::as<xcb_property_notify_event_t>(event);
        // A change of either property on the root may mean another manager came or its offers
        // changed. Any other property or window is ignored.
        if (changed.window == root_ && (changed.atom == check_ || changed.atom == supported_)) {
            forget();
        }
    });
}

void RunningManager::onChange(QObject* context, std::function<void()> changed) {
    changed_.add(context, std::move(changed));
}

const RunningManager::Known& RunningManager::known() {
    // Learns on the first call and on the first call after each forget(). The returned reference
    // holds until the next forget().
    if (!known_) known_ = learn();
    return *known_;
}

// A window manager that runs names a window of its own on the root window,
// which names itself in turn: one that has gone leaves the first behind,
// naming a window that is gone with it.
RunningManager::Known RunningManager::learn() {
    Known manager;
    const auto check = x11::values(connection_, root_, check_, XCB_ATOM_WINDOW);
    // The root must name exactly one window, and that window's own property must hold the same
    // single value. Otherwise the default Known is returned, with window NONE and every offer
    // false, and no window is watched: only a later change of the root's properties drops it.
    if (check.size() != 1 || x11::values(connection_, check[0], check_, XCB_ATOM_WINDOW) != check) {
        return manager;
    }
    manager.window = check[0];
    // Its window goes when it does.
    x11::selectEvents(connection_, manager.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    const auto names = x11::atoms(
        connection_, {"_NET_WM_STATE_ABOVE", "_NET_REQUEST_FRAME_EXTENTS", "_NET_WORKAREA"});
    const std::vector<uint32_t> supported =
        x11::values(connection_, root_, supported_, XCB_ATOM_ATOM);
    // An atom the server does not give (NONE) never counts as offered, even if it stood in the
    // list.
    const auto offers = [&](xcb_atom_t a) {
        return a != XCB_ATOM_NONE && std::ranges::find(supported, a) != supported.end();
    };
    manager.keepsAbove = offers(names[0]);
    manager.tellsFrameExtents = offers(names[1]);
    manager.tellsWorkArea = offers(names[2]);
    // Decided by the manager window's name alone, independent of the offers above.
    manager.weston = x11::isWestonManager(connection_, manager.window);
    return manager;
}

void RunningManager::forget() {
    known_.reset();
    changed_.tell();
}

}  // namespace zk::desktop::x11
