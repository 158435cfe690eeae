#pragma once
// The area of a screen the desktop leaves free for windows (not under a
// panel), for the windows the program places and sizes itself.
#include <QRect>

class QScreen;

namespace zk::desktop {

// In Qt's coordinates: what the desktop tells (QScreen::availableGeometry),
// and where it tells nothing (Weston's for XWayland draws a panel along the
// screen's top and tells no one), narrowed to the largest frame it gave a
// window it maximised on that screen: it maximises a window beside a
// panel, never under it.
QRect freeArea(const QScreen& screen);
// A frame seen while its window was maximised: the largest one counts, as
// a window's frame may be seen before the window manager has made it as
// large as it does, or after it has begun to make it smaller.
void maximisedFrameSeen(const QScreen& screen, const QRect& frame);

// `r` moved, and where it is larger than `area` made smaller, so that it
// stands inside it.
QRect inside(QRect r, const QRect& area);

}  // namespace zk::desktop
