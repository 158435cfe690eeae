#pragma once
// What the desktop is told about a window beyond what Qt says for it: an
// empty title bar, a tool window kept out of the window lists, and a window
// kept above the one it belongs to.
class QWidget;

namespace zk::desktop {

// An empty title bar. Qt puts the application's name into a window whose
// title is empty; a message box that the program gives an empty title must
// show nothing there. Call after setWindowTitle(""), before the window is
// shown.
void keepTitleBarEmpty(QWidget& window);

// A tool window belongs to the program's other windows and is not listed on
// its own in the taskbar, the pager or the window switcher. Call before the
// window is first shown.
void keepOffWindowLists(QWidget& window);

// The desktop keeps `window` above `owner` (null: above nothing in
// particular), as it keeps a dialog above its main window, while the two
// stay independent windows of the program: neither hides, moves or closes
// with the other. Qt passes the relation on to X11 for dialogs and tool
// windows only, so it is written there directly. Call before every show
// and again after it: Qt rewrites the X11 relation whenever it maps the
// window.
void keepAbove(QWidget& window, QWidget* owner);

// Whether the desktop itself keeps a window that stays on top above the
// others, in its own layer and in the order the user raised it there: on
// X11, a running window manager that supports _NET_WM_STATE_ABOVE (every
// common one does); elsewhere, the desktops whose stay-on-top Qt hands to
// the system. Where it does not, the program raises its topmost windows
// again itself.
bool desktopKeepsAbove();

}  // namespace zk::desktop
