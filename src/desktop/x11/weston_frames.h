#pragma once
// Weston's window manager for XWayland, where it does what no other does:
//  - It draws a shadow round its frames, inside the frame's X window: the
//    corner the learner sees is the shadow's width in from the frame's.
//  - It moves a window neither when asked to (it keeps the client where it
//    sits in its frame, mapped or not) nor on its own when the window is
//    mapped again: it takes the last position an X configure notice told it
//    of, which is its frame's, for the corner of the frame's visible part,
//    so a frame came back its shadow's width further up and left each time.
//    What it takes is only ever a configure notice, so the program tells it
//    one of its own (on X, any client may send any window an event).
//  - It moves a frame without a configure notice to the window in it, so
//    Qt would keep the place it guessed before (a combo box's list would
//    open where the box stood before a drag, a strip stay behind).
//  - It raises a frame on X when the learner drags, maximises or maps its
//    window, over the strips it leaves alone (the countdown), which it draws
//    on top all the same: XWayland sends a click to the X window on top
//    where it lands, so the frame would take the clicks aimed at the strip.
//  - It publishes no work area for the panel along the screen's top, and
//    leaves a window reading maximised when its frame's button restores it
//    (windows/window_manager.h names these as traits of a window manager).
// All of it is read from the X server's events, only where Weston's
// manager runs.
#include <xcb/xcb.h>

#include <optional>

#include "desktop/model/geometry.h"

namespace zk::desktop::x11 {

// Whether the running window manager is Weston's: it names itself so.
bool isWestonManager(xcb_connection_t* c, xcb_window_t manager);

// The window is to be mapped for the first time with its frame's visible
// corner at `asked` (in the screen's pixels): where Weston puts its frame
// tells how far the frame's shadow reaches, the same for every frame.
void westonFirstMap(xcb_connection_t* c, xcb_window_t window, Point asked);

// Where the corner of the window's visible frame stands now, in the
// screen's pixels, as Weston means it when it maps the window; none where
// that is not known yet.
std::optional<Point> westonVisibleCorner(xcb_connection_t* c, xcb_window_t window);

// Before the window is mapped again: Weston is told that the window, of
// `size` pixels, stands with its visible frame's corner at `corner`.
void tellWestonCorner(xcb_connection_t* c, xcb_window_t window, Point corner, Size size);

// Qt is told where the window stands and its size, as the X server has
// them now, as a window manager of X tells a window it moved: sent to the
// window's own listeners only, for Weston hears of its frames' children
// through the frames.
void tellWhereItStands(xcb_connection_t* c, xcb_window_t window);

}  // namespace zk::desktop::x11
