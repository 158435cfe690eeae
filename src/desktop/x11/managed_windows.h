#pragma once
// Which of the program's windows the window manager has put on the screen,
// and which it still holds after the program took them off, as the X
// server's events tell: its map of a window (MapNotify), and the state it
// writes on it (ICCCM's WM_STATE), which it clears when it lets go. A
// window manager that has not done either within a bound of a few seconds
// never will (it has stopped reading), and is taken to have done it, so
// that nothing waits on it for good. Only where Qt runs on X11.

#include <xcb/xcb.h>

#include <QObject>
#include <chrono>
#include <functional>
#include <map>

#include "desktop/x11/listeners.h"

class QWidget;

namespace zk::desktop::x11 {

class RunningManager;

class ManagedWindows : public QObject {
 public:
    // `bound`: how long the window manager is waited for.
    ManagedWindows(xcb_connection_t* c, RunningManager& manager, std::chrono::milliseconds bound);

    // To be called just before the program maps the window.
    void mapRequested(const QWidget& window);
    // The window manager has dealt with the window's last map: it has put
    // it on the screen, or minimised it (or no window manager runs).
    bool hasShown(xcb_window_t window);
    // The window manager still holds a window the program took off the
    // screen.
    bool holds(xcb_window_t window);
    // Calls `changed` whenever the window manager has shown a window or let
    // one go, or has gone, or was waited for in vain, until `context` goes.
    void onChange(QObject* context, std::function<void()> changed);

 protected:
    // Where the program hides a window: it asks for it to be let go.
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    struct Held {
        bool shown = true;
        bool held = false;
        // Counts the program's maps and unmaps of the window: a bound
        // runs out for the last of them only.
        int asked = 0;
    };

    void propertyChanged(const xcb_property_notify_event_t& e);
    // The window manager is taken to have set the window's `answer` to
    // `value` once the bound has passed, unless it did or the program asked
    // anew meanwhile.
    void answeredAfterTheBound(xcb_window_t window, bool Held::*answer, bool value);

    xcb_connection_t* connection_;
    RunningManager& manager_;
    std::chrono::milliseconds bound_;
    xcb_atom_t wmState_;
    std::map<xcb_window_t, Held> windows_;
    Listeners changed_;
};

}  // namespace zk::desktop::x11
