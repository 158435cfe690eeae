#pragma once
// What the desktop's window manager offers and does, on X11: whether it
// keeps windows above, whether it has put a window on the screen or let it
// go again, a question it answers once it has dealt with everything asked
// before, and where a window stood and is put back. What it does is read
// from the events the X server sends as they come, never by polling; one
// that has stopped reading holds nothing up for good. Elsewhere (Wayland,
// offscreen) there is nothing to wait for.
#include <chrono>
#include <functional>
#include <optional>

class QObject;
class QPoint;
class QRect;
class QWidget;

namespace zk::desktop {

// Whether the desktop itself keeps a window that stays on top above the
// others, in its own layer and in the order the user raised it there: on
// X11, a running window manager that supports _NET_WM_STATE_ABOVE (every
// common one does); elsewhere, the desktops whose stay-on-top Qt hands to
// the system. Where it does not (a Wayland compositor, an X server without
// a window manager), a window that must stay above another is kept so as
// that window's child, and the program raises its topmost windows again
// itself.
bool desktopKeepsAbove();

// Whether a window without a border that stands by another (the countdown
// by the paper) stands outside the window manager's hands: Weston's for
// XWayland places a window kept above another where it likes, and hands it
// the keys at every click into the other, so that the learner could not
// type into the paper; a window it does not manage stands where X has it,
// above the others, and takes no keys.
bool stripsBypassManager();

// Calls `restacked` whenever the window manager has put a frame of one of
// the program's windows on top of the others, or moved it, until `context`
// goes: only Weston's for XWayland, which draws the strips that stand
// outside its hands above every frame, while XWayland sends a click to the
// X window on top where it lands, so that a frame raised over a strip on X
// would take the clicks the learner aims at the strip.
void onFramesRestacked(QObject* context, std::function<void()> restacked);

// Whether the desktop tells the area it leaves free for windows, which Qt
// gives as a screen's available geometry: on X11, a window manager that
// offers _NET_WORKAREA; elsewhere, the platform does.
bool desktopTellsWorkArea();

// To be called just before the window is mapped; `placedFirstTime`: for
// the first time, where its position says (not maximised).
void mapRequested(const QWidget& window, bool placedFirstTime);
// The window manager has dealt with the window's last map: it has put it
// on the screen, or minimised it (or no window manager runs). A window
// taken back before that is taken up after all by some window managers
// (xfwm4, mutter), and stays on the screen undrawn. Taken as done once a
// few seconds have passed since the map, by a window manager that has
// stopped reading.
bool managerHasShown(const QWidget& window);
// The window manager still holds a window the program took off the screen
// (its WM_STATE): it clears a window's states when it lets go, those
// written for the next map among them. Let go, all the same, a few seconds
// after the program took it off.
bool managerHolds(const QWidget& window);
// Calls `changed` whenever the window manager has shown a window or let one
// go, or has gone, or those few seconds have passed, until `context` goes.
void onManagerChange(QObject* context, std::function<void()> changed);

// Runs `then` once the window manager has answered a question asked now,
// which it does in turn, after it has read and acted on everything before;
// at once where no window manager runs, and as soon as it goes. One that
// offers _NET_REQUEST_FRAME_EXTENTS (mutter does) is waited for as long as
// it runs, asked again every second; one that does not, a second at most.
// `atMost`: `then` runs after that long all the same, for a window manager
// that has stopped reading. Nothing runs once `context` has gone.
void afterManagerCaughtUp(QObject* context, std::function<void()> then,
                          std::optional<std::chrono::milliseconds> atMost = std::nullopt);

// Where the window's frame stands, in the screen's own pixels, as the X
// server has it: what a window manager reports of it (Qt's position among
// them) may be rounded, or wrong. Nothing where it cannot be told.
std::optional<QPoint> frameCornerOnScreen(const QWidget& window);
// The window's frame and client area, from the frame's corner to the
// client's far corner, in Qt's coordinates, as the X server has them: Qt's
// own idea of where a frame stands is wrong where the window manager moves
// it without telling the window (Weston's for XWayland moves its frames so).
// Nothing where it cannot be told.
std::optional<QRect> frameOnScreen(const QWidget& window);
// The window's client area, in Qt's coordinates, as the X server has it.
std::optional<QRect> clientOnScreen(const QWidget& window);
// A point of Qt's coordinates in the screen's own pixels: Qt's are scaled
// by the ratio of the screen that holds the point (of the window's, where
// none does) from that screen's corner, which both share.
QPoint inScreenPixels(const QWidget& window, QPoint point);
// A point of the screen's own pixels in Qt's coordinates.
QPoint fromScreenPixels(const QWidget& window, QPoint point);
// Puts a window the program took off the screen back where its frame's
// corner stood (`corner`, in the screen's own pixels), before it is shown
// again: on X11 a window manager that keeps to ICCCM leaves it there when
// it lets go, where this changes nothing, but Weston's for XWayland leaves
// it a frame's margin up and left, and Qt, thinking it unmoved, would tell
// the X server nothing.
void standWhereItStood(QWidget& window, QPoint corner);

}  // namespace zk::desktop
