#pragma once
// What the desktop is told about a window beyond what Qt says for it: an
// empty title bar, a window kept out of the window lists.
class QWidget;

namespace zk::desktop {

// An empty title bar. Qt puts the application's name into a window whose
// title is empty; a message box that the program gives an empty title must
// show nothing there. Call after setWindowTitle(""), before the window is
// shown.
void keepTitleBarEmpty(QWidget& window);

// A strip belongs to the program's other windows and is not listed on its
// own in the taskbar, the pager or the window switcher. Call before every
// map: a window manager clears these states when a window leaves the
// screen, as Qt knows of its own states, which it writes before each map.
void keepOffWindowLists(QWidget& window);

}  // namespace zk::desktop
