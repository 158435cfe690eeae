#pragma once
// Where the program's windows stand and at what size, as plain rules over
// the free area of a screen, a window's size and the frame the window
// manager puts around it. The windows carry the answers out; they decide
// nothing themselves. All in one space: Qt's coordinates of one screen.
// Plain C++: no Qt, no X.
#include <optional>
#include <vector>

#include "desktop/model/geometry.h"

namespace zk::desktop {

// `frame` moved, and where it is larger than `area` made smaller, so that
// it stands inside it.
Rect keptInside(Rect frame, const Rect& area);

// A message box, or a window shown for the first time without a place in
// its design: its frame (the client grown by `margins`) centred on `free`,
// whole where it fits. Gives the client's place.
Rect centred(const Rect& free, Size client, const Margins& margins);

// A strip beside the window it stands by (the countdown by the paper).
struct StripBy {
    // That window's frame, and where it draws its design from the frame's
    // corner.
    Rect anchorFrame;
    Point designOrigin;
    // The strip's distance from that window's corner in the design, and
    // that window's design scale: the distance is scaled with it. The strip
    // keeps its own size: scaled, it would reach further into the window
    // below it than the design lets it.
    Point designDistance;
    double designScale = 1.0;
    Size strip;
    // Within reach whatever the design says: never under a panel.
    Rect free;
};
// The strip's corner.
Point stripCorner(const StripBy& by);

// A window the program sizes, restored from maximised, made whole inside
// the free area.
struct Restored {
    // Its frame and client, as the window manager has them now.
    Rect frame;
    Rect client;
    Rect free;
    // The window manager moves a window when asked to; one that keeps a
    // window where it put it only lets it change its size.
    bool managerMovesWindows = true;
};
struct Fitted {
    Point frameCorner;
    Size client;
    bool moves = false;
    bool operator==(const Fitted&) const = default;
};
// How to ask for it: none where it stands inside already, or cannot be
// made to (no room left, or only a move would do and the window manager
// does not move windows).
std::optional<Fitted> fitted(const Restored& window);

// Whether a window counts as maximised. The desktop says so; a window
// manager that does not say when its own frame's button maximises or
// restores a window leaves what was said last standing, and there a window
// once said to be maximised counts as such while its client is as large as
// it has been since: the window manager gives a window it maximises the
// most room it has.
class MaximisedWatch {
 public:
    // Shown anew: nothing seen yet.
    void mapped() { *this = {}; }
    bool counts(bool saysMaximised, bool managerSaysRestores, Size client);

 private:
    bool watching_ = false;
    Size largest_;
};

// A window opening where another's corner is less than a title bar away
// would hide that window's title bar under its own.
struct Standing {
    Point corner;
    // Counts: on the screen, not maximised, with a title bar of its own.
    bool counts = true;
};
// Where the window opening at `at` stands instead: one title bar below
// and right of the corner it comes too near, again as long as it lands by
// yet another (there are only so many).
Point standApart(Point at, const std::vector<Standing>& others, int titleBar);

}  // namespace zk::desktop
