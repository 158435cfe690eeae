#pragma once
// The desktop's screens and the two ways of counting on them: Qt's
// coordinates, in which each screen is its pixels divided by its scale
// from its own corner, and the screens' own pixels, which the X server
// and the window manager count in. Both share each screen's corner.
// Plain C++: no Qt, no X.
#include <string>
#include <vector>

#include "desktop/model/geometry.h"

namespace zk::desktop {

struct ScreenArea {
    std::string name;
    // Where it stands and its size, in Qt's coordinates.
    Rect geometry;
    // What the desktop leaves free for windows (not under a panel), in
    // Qt's coordinates: what it tells, narrowed where the program learnt
    // more of it.
    Rect free;
    Rect told;
    // Its pixels to one of Qt's.
    double scale = 1.0;

    // Its own pixels, from its corner.
    Rect pixels() const;
};

class Screens {
 public:
    Screens() = default;
    explicit Screens(std::vector<ScreenArea> screens) : screens_(std::move(screens)) {}

    const std::vector<ScreenArea>& all() const { return screens_; }
    const ScreenArea* named(const std::string& name) const;
    // The screen that holds the point of Qt's coordinates, or null.
    const ScreenArea* holding(Point qt) const;

    // A point of Qt's coordinates in the screens' own pixels, by the
    // screen that holds it (`otherwise` where none does): a window standing
    // across two screens is on the one that holds its middle, its corner
    // may not be.
    Point toPixels(Point qt, const ScreenArea& otherwise) const;
    // A point of the screens' own pixels in Qt's coordinates, by the
    // screen whose pixels hold it (`otherwise` where none does).
    Point toQt(Point pixels, const ScreenArea& otherwise) const;
    // Lengths in pixels to Qt's on that screen, rounded.
    static Margins toQt(const Margins& pixels, const ScreenArea& screen);

 private:
    std::vector<ScreenArea> screens_;
};

}  // namespace zk::desktop
