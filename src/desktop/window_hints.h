#pragma once
// What the desktop is told about a window beyond what Qt says for it.
class QWidget;

namespace zk::desktop {

// An empty title bar. Qt puts the application's name into a window whose
// title is empty; a message box that the program gives an empty title must
// show nothing there. Call after setWindowTitle(""), before the window is
// shown.
void keepTitleBarEmpty(QWidget& window);

}  // namespace zk::desktop
