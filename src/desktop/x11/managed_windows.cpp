/*
 * Keeps, for each window of the program, whether the window manager has dealt with its last map
 * and whether it still holds it. mapRequested clears shown and starts a bound; a MapNotify, or a
 * WM_STATE of Iconic, sets it. WM_STATE Normal or Iconic sets held, Withdrawn or a deleted
 * property clears it, and a Hide of a held window starts a bound that clears it. A bound gives up
 * if its flag already has its value or a newer map or hide was asked; every change goes to the
 * onChange listeners.
 */
#include "desktop/x11/managed_windows.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "desktop/x11/events.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/running_manager.h"

namespace zk::desktop::x11 {

namespace {

// ICCCM's states of a window in WM_STATE.
constexpr uint32_t WithdrawnState = 0;
constexpr uint32_t IconicState = 3;

}  // namespace

ManagedWindows::ManagedWindows(xcb_connection_t* c, RunningManager& manager,
                               std::chrono::milliseconds bound)
    : connection_(c), manager_(manager), bound_(bound), wmState_(x11::atom(c, "WM_STATE")) {
    x11::onEvent(this, XCB_MAP_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto it = windows_.find(x11::as<xcb_map_notify_event_t>(event).window);
        if (it == windows_.end()) return;
        it->second.shown = true;
        changed_.tell();
    });
    x11::onEvent(this, XCB_PROPERTY_NOTIFY, [this](const xcb_generic_event_t& event) {
        propertyChanged(x11::as<xcb_property_notify_event_t>(event));
    });
    x11::onEvent(this, XCB_DESTROY_NOTIFY, [this](const xcb_generic_event_t& event) {
        windows_.erase(x11::as<xcb_destroy_notify_event_t>(event).window);
    });
    // Without a window manager the X server maps and unmaps at once.
    manager_.onChange(this, [this] { changed_.tell(); });
}

void ManagedWindows::mapRequested(const QWidget& window) {
    const xcb_window_t id = x11::nativeId(window);
    // A window never entered counts as shown; entering it with shown false is what makes hasShown
    // wait for it.
    windows_[id].shown = false;
    answeredAfterTheBound(id, &Held::shown, true);
    // Installed once however often it is asked.
    if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
}

bool ManagedWindows::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = qobject_cast<QWindow*>(watched);
    // Only windows that already have a native handle count, as winId would create one.
    if (event->type() != QEvent::Hide || !handle || !handle->handle()) return false;
    const auto it = windows_.find(static_cast<xcb_window_t>(handle->winId()));
    if (it != windows_.end() && it->second.held)
        answeredAfterTheBound(it->first, &Held::held, false);
    return false;
}

void ManagedWindows::answeredAfterTheBound(xcb_window_t id, bool Held::*answer, bool value) {
    // Each call bumps asked and the timer keeps its own count: a map at 0 s and a hide at 2 s get
    // counts 1 and 2, so only the hide's bound, at 2 s plus the bound, can change anything.
    QTimer::singleShot(bound_, this, [this, id, answer, value, asked = ++windows_[id].asked] {
        const auto it = windows_.find(id);
        if (it == windows_.end() || it->second.asked != asked || it->second.*answer == value) {
            return;
        }
        it->second.*answer = value;
        changed_.tell();
    });
}

bool ManagedWindows::hasShown(xcb_window_t window) {
    const auto it = windows_.find(window);
    // Without a running window manager nothing is waited for, so every window counts as shown and
    // none as held.
    return it == windows_.end() || it->second.shown || manager_.window() == XCB_WINDOW_NONE;
}

bool ManagedWindows::holds(xcb_window_t window) {
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second.held && manager_.window() != XCB_WINDOW_NONE;
}

void ManagedWindows::onChange(QObject* context, std::function<void()> changed) {
    changed_.add(context, std::move(changed));
}

void ManagedWindows::propertyChanged(const xcb_property_notify_event_t& e) {
    if (e.atom != wmState_) return;
    // Any window whose WM_STATE changes is entered here, so held is kept even for one mapRequested
    // never saw.
    Held& window = windows_[e.window];
    const std::vector<uint32_t> state =
        e.state == XCB_PROPERTY_DELETE ? std::vector<uint32_t>{}
                                       : x11::values(connection_, e.window, wmState_, wmState_);
    // Normal or Iconic: held, and a minimised window counts as shown.
    window.held = !state.empty() && state.front() != WithdrawnState;
    if (!state.empty() && state.front() == IconicState) window.shown = true;
    changed_.tell();
}

}  // namespace zk::desktop::x11
