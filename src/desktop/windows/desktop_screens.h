#pragma once
// The desktop's screens as the placement rules take them (model/screens.h),
// made from Qt's: each with the area it leaves free for windows, as the
// desktop tells it and, where the window manager publishes none, as the
// program learnt it (model/free_areas.h). What was learnt of a screen is
// forgotten when the screen changes or goes. Also the geometry of Qt's
// types in the model's, and a window's frame as the X server has it.
#include <QPoint>
#include <QRect>
#include <optional>

#include "desktop/model/free_areas.h"
#include "desktop/model/screens.h"

class QWidget;

namespace zk::desktop {

inline Point toPoint(QPoint p) { return {p.x(), p.y()}; }
inline QPoint toQPoint(Point p) { return {p.x, p.y}; }
inline Rect toRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QRect toQRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Every screen, with its free area.
Screens desktopScreens();
// The screen the window stands on, as Qt has it (the first where Qt gives
// the window none); null only where there is no screen at all.
const ScreenArea* screenOf(const Screens& screens, const QWidget& window);

// What the program learnt of the screens' free areas, where the desktop
// does not tell them; forgotten for a screen when it changes or goes.
FreeAreas& learntFreeAreas();

// A point of Qt's coordinates in the screens' own pixels, and back, by the
// screen that holds it (the window's, where none does).
QPoint inScreenPixels(const QWidget& window, QPoint point);
QPoint fromScreenPixels(const QWidget& window, QPoint point);

// The window's frame, from its visible corner to the far corner of the
// frame round its client, and its client area, in Qt's coordinates, as
// the X server has them, and the client's size in the screen's own
// pixels; none where they cannot be told.
struct PlaceOnScreen {
    QRect frame;
    QRect client;
    Size clientPixels;
};
std::optional<PlaceOnScreen> placeOnScreen(const QWidget& window);
std::optional<QRect> frameOnScreen(const QWidget& window);
// How far the window manager's frame reaches beyond the window, in Qt's
// coordinates: as it says, or nothing where it says nothing.
Margins marginsOf(const QWidget& window);

}  // namespace zk::desktop
