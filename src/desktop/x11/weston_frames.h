#pragma once
// Where Weston's window manager for XWayland puts a window the program shows
// again. It moves a window neither when asked to (it keeps the client where
// it sits in its frame, mapped or not) nor on its own when the window is
// mapped again: it takes the last position an X configure notice told it
// of, which is its frame's, for the corner of the frame's visible part, so
// the frame came back its shadow's width further up and left each time.
// What it takes is only ever a configure notice, so the program tells it
// one of its own (on X, any client may send any window an event). All of it
// is read from the X server's events, only where Weston's manager runs.
#include <QPoint>
#include <functional>
#include <optional>

#ifdef ZK_HAVE_XCB
#include <xcb/xcb.h>
#endif

class QObject;
class QWidget;

namespace zk::desktop {

#ifdef ZK_HAVE_XCB
// Whether the running window manager is Weston's: it names itself so.
bool isWestonManager(xcb_connection_t* c, xcb_window_t manager);
#endif

// The window is to be mapped for the first time with its frame's visible
// corner at `asked` (in the screen's pixels): where Weston puts its frame
// tells how far the frame's shadow reaches, the same for every frame.
void westonFirstMap(const QWidget& window, QPoint asked);

// Where the corner of the window's visible frame stands now, in the
// screen's pixels, as Weston means it when it maps the window; none where
// that is not known yet.
std::optional<QPoint> westonVisibleCorner(const QWidget& window);

// Before the window is mapped again: Weston is told that the window stands
// with its visible frame's corner at `corner`.
void tellWestonCorner(const QWidget& window, QPoint corner);

// Calls `restacked` whenever Weston maps, raises or moves the frame of a
// window followed (below), until `context` goes.
void onWestonFramesRestacked(QObject* context, std::function<void()> restacked);

// From now on, whenever Weston moves the window's frame (a drag, a
// maximise, a restore, its first placing), Qt is told where the window
// stands.
void followWestonFrame(const QWidget& window);

}  // namespace zk::desktop
