#pragma once
// What the desktop is told about a window beyond what Qt says for it: an
// empty title bar, a window kept out of the window lists, and whether the
// desktop itself keeps windows above the others.
class QPoint;
class QWidget;

namespace zk::desktop {

// An empty title bar. Qt puts the application's name into a window whose
// title is empty; a message box that the program gives an empty title must
// show nothing there. Call after setWindowTitle(""), before the window is
// shown.
void keepTitleBarEmpty(QWidget& window);

// A strip belongs to the program's other windows and is not listed on its
// own in the taskbar, the pager or the window switcher. Call before every
// show: a window manager clears these states when a window leaves the
// screen, as Qt knows of its own states, which it writes before each map.
void keepOffWindowLists(QWidget& window);

// Waits, a second at most, until the window manager has let go of a window
// the program took off the screen: it clears the window's states when it
// does, and would clear those written for the window's next map with them.
// Returns at once where nothing holds the window.
void awaitWithdrawal(QWidget& window);

// Waits, a second at most, until the window manager has put a window the
// program showed on the screen, before the program takes it off again: a
// window manager that maps the window after the program took it back
// (xfwm4 and mutter do) leaves it on the screen for good, undrawn. Returns
// at once where no window manager that keeps windows above runs.
void awaitShowing(QWidget& window);

// Puts a window the program took off the screen back where its frame's
// corner stood, before it is shown again: on X11 a window manager that keeps
// to ICCCM leaves it there when it lets go, where this changes nothing, but
// Weston's for XWayland leaves it a frame's margin up and left, and Qt,
// thinking it unmoved, would tell the X server nothing.
void standWhereItStood(QWidget& window, QPoint corner);

// Whether the desktop itself keeps a window that stays on top above the
// others, in its own layer and in the order the user raised it there: on
// X11, a running window manager that supports _NET_WM_STATE_ABOVE (every
// common one does); elsewhere, the desktops whose stay-on-top Qt hands to
// the system. Where it does not (a Wayland compositor, an X server without
// a window manager), a window that must stay above another is kept so as
// that window's child, and the program raises its topmost windows again
// itself. On X11 the answer is kept until the window manager changes.
bool desktopKeepsAbove();

}  // namespace zk::desktop
