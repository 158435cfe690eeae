// Where the program's windows stand, as plain rules: the screens and their
// two ways of counting, a box or a new window centred on the free area, a
// strip by its window, a restored window fitted, a window standing apart,
// and what is learnt of a free area the desktop does not tell. No display.
#include "desktop/model/placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "desktop/model/free_areas.h"
#include "desktop/model/screens.h"

namespace zk::desktop {

// gtest prints them by their own namespace.
void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
// Prints a rectangle as width x height + x + y, so a failed comparison shows its size and its
// corner together.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
void PrintTo(const Fitted& f, std::ostream* out) {
    *out << "client " << f.client.width << "x" << f.client.height << " at ";
    PrintTo(f.frameCorner, out);
    *out << (f.moves ? ", moved" : ", where it stands");
}

}  // namespace zk::desktop

using namespace zk::desktop;

namespace {

// 1366 x 768 with a panel of 32 along the top; beside it, from (1366, 100),
// a screen at 200 % that Qt has 800 x 600 large.
const ScreenArea Plain{.name = "plain",
                       .geometry = {0, 0, 1366, 768},
                       .free = {0, 32, 1366, 736},
                       .told = {0, 32, 1366, 736},
                       .scale = 1.0};
// Qt counts this screen as 800 x 600, while at scale 2 its pixels are 1600 x 1200 from the same
// corner (1366, 100). Its free and told areas are the whole screen.
const ScreenArea Double{.name = "double",
                        .geometry = {1366, 100, 800, 600},
                        .free = {1366, 100, 800, 600},
                        .told = {1366, 100, 800, 600},
                        .scale = 2.0};

}  // namespace

// Pixels are counted by doubling a point's offset from the double screen's corner: (1466, 200) is
// 100, 100 in, which becomes 200, 200, so (1566, 300).
TEST(Screens, APointCountsByTheScreenThatHoldsIt) {
    const Screens screens({Plain, Double});
    struct Case {
        const char* what;
        Point qt;
        Point pixels;
    };
    const Case cases[] = {
        {"on the plain screen", {100, 100}, {100, 100}},
        {"on the double screen", {1466, 200}, {1566, 300}},
        {"at the double screen's corner, which both share", {1366, 100}, {1366, 100}},
    };
    for (const Case& c : cases) {
        // Plain is only the fallback, and every point here lies on a screen. Each case must also
        // map back unchanged through toQt.
        EXPECT_EQ(screens.toPixels(c.qt, Plain), c.pixels) << c.what;
        EXPECT_EQ(screens.toQt(c.pixels, Plain), c.qt) << c.what << ", and back";
    }
    // On no screen: by the one given.
    EXPECT_EQ(screens.toPixels({1466, 50}, Double), (Point{1566, 0}));
    EXPECT_EQ(Double.pixels(), (Rect{1366, 100, 1600, 1200}));
    // Margins have no position, so only the scale applies: each side is halved, 38 becoming 19.
    EXPECT_EQ(Screens::toQt(Margins{4, 38, 4, 4}, Double), (Margins{2, 19, 2, 2}));
}

// The frame, which is the client plus its margins, is what gets centred. For the titled case the
// frame is 502 x 158 and its corner lands at (432, 305), which puts the client 1 and 20 further
// in.
TEST(Placement, ABoxStandsCentredOnTheFreeAreaItsFrameWhole) {
    const Margins titled{.left = 1, .top = 20, .right = 1, .bottom = 1};
    struct Case {
        const char* what;
        Rect free;
        Size client;
        Margins margins;
        Rect stands;
    };
    // Half pixels are dropped: (768 − 137) / 2 = 315.5 gives 315. With a panel on the left, (1318
    // − 500) / 2 = 409 is added to the free area's x of 48.
    const Case cases[] = {
        {"on a bare screen", {0, 0, 1366, 768}, {500, 137}, {}, {433, 315, 500, 137}},
        {"its frame centred, not its client",
         {0, 0, 1366, 768},
         {500, 137},
         titled,
         {433, 305 + 20, 500, 137}},
        {"a panel along the top", {0, 32, 1366, 736}, {500, 136}, {}, {433, 32 + 300, 500, 136}},
        {"a panel along the left", {48, 0, 1318, 768}, {500, 136}, {}, {48 + 409, 316, 500, 136}},
        {"on the second screen", Double.free, {300, 100}, {}, {1366 + 250, 100 + 250, 300, 100}},
        {"larger than the free area: at its corner, the frame whole",
         {0, 32, 800, 500},
         {1000, 600},
         titled,
         {1, 52, 1000, 600}},
    };
    // A frame larger than the free area gets the free area's corner (0, 32), so its client stands
    // at (1, 52).
    for (const Case& c : cases) EXPECT_EQ(centred(c.free, c.client, c.margins), c.stands) << c.what;
}

// resized gives a new centred rectangle, or nothing where the box is to stay where it stands.
TEST(Placement, ABoxIsCentredAtEachNewSizeUntilTheLearnerMovesIt) {
    BoxPlacement box;
    const Rect free = Plain.free;
    // 32 + (736 − 136) / 2 = 332 down.
    const Rect shown = box.shown(free, {500, 136}, {});
    EXPECT_EQ(shown, (Rect{433, 32 + 300, 500, 136}));
    // None of these three reports, the last already at the next height, stops the resize below
    // from centring the box.
    box.moved({300, 250}, {500, 136});
    box.moved({431, 32 + 298}, {500, 136});
    box.moved({0, 339}, {500, 118});
    // (736 − 118) / 2 = 309 below the panel.
    EXPECT_EQ(box.resized(free, {500, 118}, {}), (Rect{433, 32 + 309, 500, 118}))
        << "reported elsewhere for a moment, come to stand a frame's width off where it was put, "
           "then laid out anew and reported where it stood before it was centred: centred at its "
           "new size";
    box.moved({433, 32 + 309}, {500, 118});
    EXPECT_EQ(box.resized(free, {600, 200}, {}), (Rect{383, 32 + 268, 600, 200}))
        << "where it was put: centred again";
    // This report is at the size just laid out but well away from where the box was centred. The
    // next two resizes leave the box alone.
    box.moved({300, 250}, {600, 200});
    EXPECT_EQ(box.resized(free, {640, 200}, {}), std::nullopt)
        << "moved by the learner: left where they put it";
    EXPECT_EQ(box.resized(free, {600, 200}, {}), std::nullopt) << "and again";
    // A box never shown has nothing to resize from.
    EXPECT_EQ(BoxPlacement().resized(free, {600, 200}, {}), std::nullopt) << "not shown yet";
}

// The corner is the anchor frame's corner plus the design origin plus the design distance times
// the design scale, then kept inside the free area.
TEST(Placement, AStripStandsByItsWindowInsideTheFreeArea) {
    const StripBy atDesignSize{.anchorFrame = {100, 50, 1024, 740},
                               .designOrigin = {0, 0},
                               .designDistance = {400, 0},
                               .designScale = 1.0,
                               .strip = {195, 34},
                               .free = Plain.free};
    EXPECT_EQ(stripCorner(atDesignSize), (Point{500, 50}));

    StripBy scaled = atDesignSize;
    scaled.anchorFrame = {0, 32, 1366, 736};
    scaled.designOrigin = {152, 0};
    scaled.designScale = 1.045;
    // 0 + 152 + 400 × 1.045 = 570 across.
    EXPECT_EQ(stripCorner(scaled), (Point{152 + 418, 32}))
        << "the distance scaled, from the design";

    StripBy pastTheRight = atDesignSize;
    pastTheRight.anchorFrame.x = 1100;
    // 1100 + 400 would run the 195-wide strip to 1695, so it is pulled back to 1366 − 195 = 1171.
    EXPECT_EQ(stripCorner(pastTheRight), (Point{1366 - 195, 50})) << "kept within reach";

    StripBy underThePanel = atDesignSize;
    underThePanel.anchorFrame.y = 0;
    // y 0 lies in the 32-pixel panel, so the strip is pushed down to the free area's top.
    EXPECT_EQ(stripCorner(underThePanel), (Point{500, 32})) << "never under a panel";
}

TEST(Placement, ARestoredWindowIsMadeWholeInsideTheFreeArea) {
    // The frame reaches 1 pixel left and right of the client, 20 above it.
    const auto restored = [](Rect frame, bool moves) {
        // The client is 2 narrower and 21 shorter than its frame: 20 above and 1 below.
        return Restored{.frame = frame,
                        .client = {frame.x + 1, frame.y + 20, frame.width - 2, frame.height - 21},
                        .free = Plain.free,
                        .managerMovesWindows = moves};
    };
    struct Case {
        const char* what;
        Restored window;
        std::optional<Fitted> fitted;
    };
    // The free area runs down to 768. A frame at 91 that is 732 high ends at 823, so it moves up
    // to 768 − 732 = 36. One 800 high goes to 32 with a client of 736 − 21 = 715. If it must stay
    // at 91, the frame shrinks to 677 and the client to 656.
    const Case cases[] = {
        {"inside already", restored({100, 36, 1018, 732}, true), std::nullopt},
        {"below the screen's edge: moved up", restored({100, 91, 1018, 732}, true),
         Fitted{.frameCorner = {100, 36}, .client = {1016, 711}, .moves = true}},
        {"taller than the free area: moved and made smaller", restored({100, 91, 1018, 800}, true),
         Fitted{.frameCorner = {100, 32}, .client = {1016, 715}, .moves = true}},
        {"under a manager that keeps it where it is: only smaller",
         restored({38, 91, 1018, 732}, false),
         Fitted{.frameCorner = {38, 91}, .client = {1016, 711 - 55}, .moves = false}},
        {"past the left edge, kept where it is: only what a smaller window mends",
         restored({-30, 40, 1500, 700}, false),
         Fitted{.frameCorner = {-30, 40}, .client = {1396 - 2, 679}, .moves = false}},
        {"past the left edge only, kept where it is: nothing mends it",
         restored({-30, 40, 1018, 700}, false), std::nullopt},
        {"no room left for the window in its frame",
         Restored{
             .frame = {0, 0, 1018, 800}, .client = {1, 20, 1016, 779}, .free = {0, 32, 1366, 10}},
         std::nullopt},
    };
    // Held at x −30, a frame 1500 wide ends at 1470. Ending it at 1366 gives a frame 1396 wide and
    // a client 1394. At 1018 wide it already ends inside, and the left overhang stays. A free area
    // 10 high cannot hold the 21 the frame adds, so nothing is fitted.
    for (const Case& c : cases) EXPECT_EQ(fitted(c.window), c.fitted) << c.what;
}

// Others that do not count are passed over. (110, 90) lies within a bar of (100, 100), and (148,
// 148) is 124 + 24 each way, a bar past the second window too.
TEST(Placement, AWindowOpeningOverAnothersTitleBarStandsApart) {
    const int bar = 24;
    const std::vector<Standing> others{
        {.corner = {100, 100}}, {.corner = {124, 124}}, {.corner = {300, 300}, .counts = false}};
    EXPECT_EQ(standApart({110, 90}, others, bar), (Point{148, 148})) << "past both";
    EXPECT_EQ(standApart({300, 300}, others, bar), (Point{300, 300})) << "a maximised one";
    EXPECT_EQ(standApart({500, 100}, others, bar), (Point{500, 100})) << "far enough";
}

// The area for a name is the latest maximised frame seen for it, cut to the screen given. A frame
// that does not span the screen, or that runs past its edges, leaves what was learnt unchanged.
TEST(FreeAreas, WhatTheDesktopDoesNotTellIsLearntFromTheLatestMaximisedFrameAndForgotten) {
    FreeAreas areas;
    const Rect screen{0, 0, 1366, 768};
    EXPECT_EQ(areas.narrowed("plain", screen), screen) << "nothing learnt";
    struct Case {
        const char* what;
        Rect frame;
        Rect learnt;
    };
    // A latest frame replaces the one before, whether smaller or larger: 700 high after 736, then
    // 736 again.
    const Case cases[] = {
        {"a frame not yet maximised, spanning the screen neither way",
         {175, 28, 1018, 740},
         screen},
        {"maximised beside a panel along the top", {0, 32, 1366, 736}, {0, 32, 1366, 736}},
        {"a frame running past the screen's edges, as a window larger than it",
         {-2, 64, 1370, 744},
         {0, 32, 1366, 736}},
        {"a panel along the bottom come later", {0, 32, 1366, 700}, {0, 32, 1366, 700}},
        {"gone again", {0, 32, 1366, 736}, {0, 32, 1366, 736}},
    };
    for (const Case& c : cases) {
        areas.maximisedFrameSeen("plain", screen, c.frame);
        EXPECT_EQ(areas.narrowed("plain", screen), c.learnt) << c.what;
    }
    EXPECT_EQ(areas.narrowed("double", Double.geometry), Double.geometry) << "its own screen's";
    areas.forget("plain");
    areas.maximisedFrameSeen("plain", screen, {48, 0, 1318, 768});
    EXPECT_EQ(areas.narrowed("plain", screen), (Rect{48, 0, 1318, 768}))
        << "a panel along the left, once the screen changed";
    // The learnt area is cut to the screen given now: 48 to 1024 across leaves 976.
    EXPECT_EQ(areas.narrowed("plain", {0, 0, 1024, 768}), (Rect{48, 0, 976, 768}))
        << "what the desktop tells narrowed too";
}
