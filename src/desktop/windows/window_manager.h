#pragma once
// What the desktop's window manager offers and does, as the windows must
// know it: what it does with windows by its nature, whether it has put a
// window on the screen or let it go again, a question it answers once it
// has dealt with everything asked before, and where it has a window's
// frame. On X11 all of it is read from the X server's events as they come
// (src/desktop/x11/); one that has stopped reading holds nothing up for
// good. Elsewhere (Wayland, offscreen) there is nothing to wait for and
// nothing to read: Qt's own idea of a window is all there is.
#include <QRect>
#include <chrono>
#include <functional>
#include <optional>

#include "desktop/model/geometry.h"
#include "desktop/model/manager_traits.h"

class QObject;
class QPoint;
class QWidget;

namespace zk::desktop {

// What the running window manager does by its nature.
ManagerTraits managerTraits();

// Calls `restacked` whenever a window manager that draws the strips it
// leaves alone under its frames has put a frame of one of the program's
// windows on top, or moved it, until `context` goes: X sends a click to the
// window on top where it lands, so a frame over a strip would take the
// clicks aimed at the strip.
void onFramesRestacked(QObject* context, std::function<void()> restacked);

// Calls `changed` whenever the window manager moves or resizes the frame
// of `window` or changes how far it reaches, until `context` goes; where
// there is no frame to watch, never.
void onFrameChanged(const QWidget& window, QObject* context, std::function<void()> changed);

// To be called just before the window is mapped; `placedAt`: mapped for
// the first time with its frame's corner there (in the screen's own
// pixels), not maximised.
void mapRequested(const QWidget& window, std::optional<Point> placedAt);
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
// offers _NET_REQUEST_FRAME_EXTENTS (mutter does) is asked again every
// second; one that does not is waited for a second at most. `atMost`:
// `then` runs after that long all the same, for a window manager that has
// stopped reading. Nothing runs once `context` has gone.
void afterManagerCaughtUp(QObject* context, std::function<void()> then,
                          std::optional<std::chrono::milliseconds> atMost = std::nullopt);

// ---- Where the window stands, as the X server has it: Qt's idea of it
// may lag behind a restore, and is wrong where the window manager moves a
// frame without telling the window. All in the screens' own pixels; none
// where it cannot be told.
// The client and the frame round it, asked in one exchange.
struct FramedInPixels {
    Rect client;
    // The corner of the frame the learner sees, and how far the frame
    // reaches beyond the client, where they are known.
    std::optional<Point> frameCorner;
    std::optional<Margins> margins;
};
std::optional<FramedInPixels> framedInScreenPixels(const QWidget& window);
// The corner of the frame the learner sees (without a shadow drawn round
// it).
std::optional<Point> frameCornerInScreenPixels(const QWidget& window);
// How far the frame reaches beyond the client, as the window manager says.
std::optional<Margins> frameMargins(const QWidget& window);

// Puts a window the program took off the screen back where its frame's
// corner stood (`corner`, in the screen's own pixels), before it is shown
// again: a window manager that keeps to the rules leaves it there when it
// lets go, where this changes nothing, but one may take a corner of its own
// (see x11/weston_frames.h), and Qt, thinking the window unmoved, would tell
// the X server nothing.
void standWhereItStood(QWidget& window, Point corner);

// A window manager that does not say when its frame's button restored a
// window is told so in the window's own state (on X11, _NET_WM_STATE less
// its maximised states): one that reads the stale state again whenever a
// property of the window changes takes it for maximised still, and its
// button's next click would only restore the window once more.
void writeRestoredState(QWidget& window);

// ---- Written straight to the window manager, past Qt (window_hints.h).
// An empty title; false where it cannot be written so here.
bool writeEmptyTitle(QWidget& window);
// Off the taskbar and the pager, added to the states the window has.
void writeSkipWindowLists(QWidget& window);

}  // namespace zk::desktop
