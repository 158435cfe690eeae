#pragma once
// The area each screen leaves free for windows, where the desktop does not
// tell it: a window manager that publishes no work area still maximises a
// window beside its panel, never under it, so the frame it gave a window
// it maximised on a screen is that screen's free area. What was learnt of
// a screen is forgotten when the screen changes or goes.
// Plain C++: no Qt, no X.
#include <map>
#include <string>

#include "desktop/model/geometry.h"

namespace zk::desktop {

// Whether a frame is one a window manager could have maximised on the
// screen `bounds`: inside it and spanning it one way, from edge to edge, as
// beside a panel along one edge. Within a pixel or two: Qt's coordinates
// are the screen's pixels divided and rounded.
bool looksMaximised(const Rect& frame, const Rect& bounds);

class FreeAreas {
 public:
    // `told`, what the desktop says is free on the screen, narrowed to
    // what was learnt of it.
    Rect narrowed(const std::string& screen, const Rect& told) const;
    // A frame seen while its window was maximised on the screen `bounds`.
    // The latest that looks maximised counts: a panel that comes or goes
    // makes the window manager maximise its windows anew. A frame that does
    // not look maximised is one the window manager has not maximised yet,
    // or has begun to restore.
    void maximisedFrameSeen(const std::string& screen, const Rect& bounds, const Rect& frame);
    void forget(const std::string& screen) { learnt_.erase(screen); }

 private:
    std::map<std::string, Rect> learnt_;
};

}  // namespace zk::desktop
