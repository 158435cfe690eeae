#pragma once
// Where the program's windows stand and at what size, as plain rules over
// the free area of a screen, a window's size and the frame the window
// manager puts around it. The windows carry the answers out; they decide
// nothing themselves. All in one space: Qt's coordinates of one screen.
// Plain C++: no Qt, no X.
#include <optional>
#include <string>
#include <vector>

#include "desktop/model/free_areas.h"
#include "desktop/model/geometry.h"
#include "desktop/model/manager_traits.h"

namespace zk::desktop {

// `frame` moved, and where it is larger than `area` made smaller, so that
// it stands inside it.
Rect keptInside(Rect frame, const Rect& area);

// A message box, or a window shown for the first time without a place in
// its design: its frame (the client grown by `margins`) centred on `free`,
// whole where it fits. Gives the client's place.
Rect centred(const Rect& free, Size client, const Margins& margins);

// A message box, centred when it is shown, and again at each new size (a
// font or scale change lays it out anew) until the learner moves it: once
// they have, it stays where they put it. A hand drags a box at the size it
// has; a move that comes with a new size is the box's own layout, which
// the platform may report with the place the box stood at before it was
// centred.
class BoxPlacement {
 public:
    // Where its client goes as it is shown.
    Rect shown(const Rect& free, Size client, const Margins& margins);
    // It stands at `standsAt` now, at the size `client`.
    void moved(Point standsAt, Size client);
    // Where its client goes at a new size; none where it stays.
    std::optional<Rect> resized(const Rect& free, Size client, const Margins& margins);
    bool placed() const { return placed_.has_value(); }

 private:
    std::optional<Rect> placed_;
    bool movedByLearner_ = false;
};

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

// ---- A window the program sizes, through maximise and restore.

// What the desktop shows of such a window now.
struct WindowSight {
    ManagerTraits manager;
    // The desktop says the window is maximised (its state as Qt has it).
    bool saysMaximised = false;
    // Its frame and client as the X server has them, and the client's size
    // in the screen's own pixels: in Qt's coordinates a frame dragged at
    // 150 % seems to change its size by a pixel now and then, as its edges
    // are rounded.
    Rect frame;
    Rect client;
    Size clientPixels;
    // The screen it stands on: its name, where it stands, and what the
    // desktop tells is free on it.
    std::string screen;
    Rect bounds;
    Rect told;
};

// The frame fills the free area, within a pixel or two: Qt's coordinates
// are the screen's pixels divided and rounded.
bool fills(const Rect& frame, const Rect& free);

// Whether such a window counts as maximised, and what it does when the
// desktop restores it: from the moment it is seen restored until the window
// manager has caught up, each step of the restore that gives it a new size
// (a restore may come in several) is followed by a fit inside the free area.
// Not a move, nor a size the learner gives it afterwards: they may drag the
// window where they like.
class RestoreWatch {
 public:
    // Shown anew: nothing seen of it yet.
    void mapped();

    // Whether the window counts as maximised now; asks, changes nothing. A
    // window manager that says when its frame's button restores a window is
    // taken at its word. One that does not leaves the window reading
    // maximised: there a window said to be maximised counts so while its
    // frame fills the free area, and until its frame has first done so, the
    // window manager still maximising it.
    bool maximised(const WindowSight& now, const FreeAreas& areas) const;

    // What the window shows now, noted as soon as it shows it, before
    // anything placed by it looks at the free area (the strip by the
    // paper): a frame the window manager maximised tells the free area of a
    // screen where the desktop does not. What was noted of another screen,
    // or of this one before it changed, no longer counts.
    void note(const WindowSight& now, FreeAreas& areas);

    // What the window is to do once the desktop's changes of the moment
    // have come.
    struct Steps {
        // The desktop still says maximised what it shows restored: the
        // window is to say it is not (the window manager would otherwise
        // take its frame's next click for a restore again, and Qt tell it
        // the window is maximised after the fit).
        bool tellRestored = false;
        std::optional<Fitted> fit;
        // Ask the window manager whether it has caught up, and give its
        // answer to `answered` with this round.
        unsigned askRound = 0;
        bool operator==(const Steps&) const = default;
    };
    Steps step(const WindowSight& now, const FreeAreas& areas);

    // The window manager has answered the question of `round`. A window
    // manager may say a window is restored before it gives it its size
    // (Weston's for XWayland grants the question by a move before it does):
    // while the window still stands at its maximised size, it is asked
    // again, three times at most. A size the window has taken since its
    // last fit is fitted before the restore is over: the answer may come
    // before the step that size set off. A window maximised again by then
    // is left as it is.
    Steps answered(unsigned round, const WindowSight& now, const FreeAreas& areas);

 private:
    bool onNotedScreen(const WindowSight& now) const;
    // A fit where the window has a size not fitted yet.
    void fitNewSize(Steps& steps, const WindowSight& now, const FreeAreas& areas);

    // The screen noted last, and whether the window's frame has filled its
    // free area since the window was last said to be maximised.
    std::string screen_;
    Rect bounds_;
    Rect told_;
    bool filled_ = false;
    // Whether it counted as maximised when last noted or stepped: a restore
    // in between is a restore all the same. The client's size when it was
    // last seen maximised.
    bool wasMaximised_ = false;
    Size maximisedSize_;
    // The round of the restore being followed (0: none), of the last one,
    // and the answers the window manager gave since it began; the client's
    // size when last fitted.
    unsigned fitting_ = 0;
    unsigned rounds_ = 0;
    int answers_ = 0;
    Size fittedSize_;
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
