#pragma once
// The area each screen leaves free for windows, where the desktop does not
// tell it: a window manager that publishes no work area still maximises a
// window beside its panel, never under it, so the largest frame it gave a
// maximised window on a screen is that screen's free area. What was learnt
// of a screen is forgotten when the screen changes or goes.
// Plain C++: no Qt, no X.
#include <map>
#include <string>

#include "desktop/model/geometry.h"

namespace zk::desktop {

class FreeAreas {
 public:
    // `told`, what the desktop says is free on the screen, narrowed to
    // what was learnt of it.
    Rect narrowed(const std::string& screen, const Rect& told) const;
    // A frame seen while its window was maximised on the screen `bounds`:
    // the largest counts, as a frame may be seen before the window manager
    // has made it as large as it does, or after it has begun to make it
    // smaller again. A frame that spans the screen neither from its left
    // edge to its right nor from its top to its bottom is not one the
    // window manager maximised (yet): it maximises a window beside a panel
    // along one edge.
    void maximisedFrameSeen(const std::string& screen, const Rect& bounds, const Rect& frame);
    void forget(const std::string& screen) { largest_.erase(screen); }

 private:
    std::map<std::string, Rect> largest_;
};

}  // namespace zk::desktop
