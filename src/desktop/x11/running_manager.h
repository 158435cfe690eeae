#pragma once
// Which window manager runs on the X server, and what it offers, as its own
// window and the root window's properties tell. What was learnt of one is
// forgotten as soon as it goes or the root window's properties say that
// another came, and learnt afresh when next asked. Only where Qt runs
// on X11.
#include <xcb/xcb.h>

#include <QObject>
#include <functional>
#include <optional>

#include "desktop/x11/listeners.h"

namespace zk::desktop::x11 {

class RunningManager : public QObject {
 public:
    explicit RunningManager(xcb_connection_t* c);

    // The window it names as its own on the root window, which names
    // itself in turn; none where no window manager runs.
    xcb_window_t window() { return known().window; }
    // It keeps a window above the others (_NET_WM_STATE_ABOVE).
    bool keepsAbove() { return known().keepsAbove; }
    // It tells a window's frame extents when asked, even of one it has
    // never shown (_NET_REQUEST_FRAME_EXTENTS).
    bool tellsFrameExtents() { return known().tellsFrameExtents; }
    // It tells the area it leaves free for windows (_NET_WORKAREA).
    bool tellsWorkArea() { return known().tellsWorkArea; }
    // Weston's window manager for XWayland.
    bool isWeston() { return known().weston; }

    // Calls `changed` whenever the window manager has gone or the root
    // window's properties changed, after what was learnt is forgotten,
    // until `context` goes.
    void onChange(QObject* context, std::function<void()> changed);

 private:
    struct Known {
        xcb_window_t window = XCB_WINDOW_NONE;
        bool keepsAbove = false;
        bool tellsFrameExtents = false;
        bool tellsWorkArea = false;
        bool weston = false;
    };

    const Known& known();
    Known learn();
    void forget();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t check_;
    xcb_atom_t supported_;
    std::optional<Known> known_;
    Listeners changed_;
};

}  // namespace zk::desktop::x11
