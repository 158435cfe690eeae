// A window the program sizes, through maximise and restore, as plain rules:
// whether it counts as maximised by what the desktop shows of it, what is
// learnt of the free area meanwhile, and when it is fitted inside that
// area. Each case is a road of what the desktop shows, step by step. No
// display.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "desktop/model/placement.h"

namespace zk::desktop {

void PrintTo(const RestoreWatch::Steps& s, std::ostream* out) {
    *out << (s.tellRestored ? "told restored, " : "");
    if (s.fit) {
        *out << "fitted: client " << s.fit->client.width << "x" << s.fit->client.height << " at ("
             << s.fit->frameCorner.x << ", " << s.fit->frameCorner.y << ")"
             << (s.fit->moves ? " moved, " : ", ");
    }
    *out << "asked in round " << s.askRound;
}

}  // namespace zk::desktop

using namespace zk::desktop;
using Steps = RestoreWatch::Steps;

namespace {

// Weston's manager for XWayland: it keeps a window where it put it, tells no
// work area for its panel of 32 along the top, and says nothing when its
// frame's button restores a window. Its frame reaches 6 beyond the client
// but for its title bar, 27.
const ManagerTraits NeverSaysRestored{
    .tellsWorkArea = false, .movesWindows = false, .saysRestores = false};
const Margins WestonFrame{.left = 6, .top = 27, .right = 6, .bottom = 6};
// openbox: it says what it does, and tells the work area.
const ManagerTraits SaysRestored{};
const Margins OpenboxFrame{.left = 1, .top = 20, .right = 1, .bottom = 1};

// The paper at its design size (1016 x 711) in Weston's frame, where Weston
// puts it on a screen narrower than the frame: at the corner of the area
// below its panel, its shadow's width in.
const Rect DesignInWeston{32, 64, 1028, 744};

struct Shown {
    const char* what;
    bool says;
    Rect frame;
    bool maximised;
    Steps steps;
};

// One screen and a window on it, as the desktop shows them step by step.
struct Desktop {
    WindowSight now;
    Margins frameMargins;
    FreeAreas areas;
    RestoreWatch watch;

    Desktop(ManagerTraits manager, Margins margins, Rect bounds, Rect told)
        : frameMargins(margins) {
        now.manager = manager;
        now.screen = "screen";
        now.bounds = bounds;
        now.told = told;
    }

    // What the window shows, noted as it comes and then stepped, as the
    // window does it.
    Steps shows(bool says, Rect frame) {
        showsUnstepped(says, frame);
        return watch.step(now, areas);
    }
    // Noted, its step still to come.
    void showsUnstepped(bool says, Rect frame) {
        const Margins& m = frameMargins;
        now.saysMaximised = says;
        now.frame = frame;
        now.client = {frame.x + m.left, frame.y + m.top, frame.width - m.left - m.right,
                      frame.height - m.top - m.bottom};
        now.clientPixels = now.client.size();
        watch.note(now, areas);
    }
    // The window manager's answer to the question of `round`.
    Steps answers(unsigned round) { return watch.answered(round, now, areas); }
    void screenBecomes(Rect bounds, Rect told) {
        now.bounds = bounds;
        now.told = told;
        areas.forget("screen");  // as the desktop's screens do
    }
    Rect free() const { return areas.narrowed("screen", now.told); }

    void walk(const std::vector<Shown>& road) {
        for (const Shown& s : road) {
            EXPECT_EQ(shows(s.says, s.frame), s.steps) << s.what;
            EXPECT_EQ(watch.maximised(now, areas), s.maximised) << s.what;
        }
    }
};

// Restored: the window manager asked whether it has caught up, the desktop
// told first where it still says maximised.
Steps restored(unsigned round, bool told) {
    Steps steps;
    steps.tellRestored = told;
    steps.askRound = round;
    return steps;
}

// And fitted: the client made that size, its frame's corner there.
Steps andFitted(Steps steps, Point corner, Size client, bool moves) {
    steps.fit = Fitted{.frameCorner = corner, .client = client, .moves = moves};
    return steps;
}

}  // namespace

TEST(RestoreWatch, OnAScreenSmallerThanTheDesignAManagerThatNeverSaysRestoredIsReadByTheFrame) {
    const Rect screen{0, 0, 1024, 768};
    Desktop weston(NeverSaysRestored, WestonFrame, screen, screen);
    const Rect maximised{0, 32, 1024, 736};
    // Restored, the design runs past the right and bottom edges: Weston
    // does not move it, so it is made smaller where it stands.
    const Steps fittedThere = andFitted(restored(1, true), {32, 64}, {1016 - 36, 711 - 40}, false);
    weston.walk({
        {"mapped maximised, at its design size before Weston maximised it",
         true,
         DesignInWeston,
         true,
         {}},
        {"maximised by Weston", true, maximised, true, {}},
    });
    EXPECT_EQ(weston.free(), maximised) << "the free area, learnt of the maximised frame";
    weston.walk({
        {"restored by the frame's button, still said to be maximised", true, DesignInWeston, false,
         fittedThere},
        {"told restored, and fitted", false, {32, 64, 992, 704}, false, {}},
        {"maximised again by the button", true, maximised, true, {}},
        {"restored again", true, DesignInWeston, false,
         andFitted(restored(2, true), {32, 64}, {980, 671}, false)},
    });
    EXPECT_EQ(weston.free(), maximised) << "a restored frame teaches nothing";
}

TEST(RestoreWatch, ShownAgainAWindowCountsAsMaximisedUntilItsFrameFillsTheFreeAreaAnew) {
    const Rect screen{0, 0, 1366, 768};
    Desktop weston(NeverSaysRestored, WestonFrame, screen, screen);
    weston.walk({{"maximised", true, {0, 32, 1366, 736}, true, {}}});
    weston.watch.mapped();
    weston.walk({{"shown again, not yet maximised", true, {175, 28, 1028, 744}, true, {}},
                 {"maximised", true, {0, 32, 1366, 736}, true, {}}});
}

TEST(RestoreWatch, AScreenThatChangesUnderAMaximisedWindowRestoresNothing) {
    const Rect wide{0, 0, 1366, 768};
    const Rect narrow{0, 0, 1024, 768};
    Desktop weston(NeverSaysRestored, WestonFrame, wide, wide);
    weston.walk({{"maximised on the wide screen", true, {0, 32, 1366, 736}, true, {}}});
    weston.screenBecomes(narrow, narrow);
    weston.walk({
        {"the screen shrunk, the frame not yet maximised anew", true, {0, 32, 1366, 736}, true, {}},
        {"maximised anew", true, {0, 32, 1024, 736}, true, {}},
    });
    weston.screenBecomes(wide, wide);
    weston.walk({
        {"the screen grown back, the frame not yet maximised anew",
         true,
         {0, 32, 1024, 736},
         true,
         {}},
        {"maximised anew", true, {0, 32, 1366, 736}, true, {}},
        {"restored", true, {160, 40, 1028, 700}, false, restored(1, true)},
    });
}

TEST(RestoreWatch, APanelThatComesLaterNarrowsTheFreeAreaLearnt) {
    const Rect screen{0, 0, 1366, 768};
    Desktop weston(NeverSaysRestored, WestonFrame, screen, screen);
    weston.walk({
        {"maximised", true, {0, 32, 1366, 736}, true, {}},
        {"maximised anew beside a panel along the bottom", true, {0, 32, 1366, 692}, true, {}},
    });
    EXPECT_EQ(weston.free(), (Rect{0, 32, 1366, 692}));
    weston.walk({{"restored, reaching under the new panel",
                  true,
                  {100, 40, 1028, 744},
                  false,
                  andFitted(restored(1, true), {100, 40}, {1016, 711 - 60}, false)}});
}

TEST(RestoreWatch, AManagerThatSaysRestoredIsTakenAtItsWord) {
    // 1024 x 600 with nothing along its edges: the design is taller.
    const Rect screen{0, 0, 1024, 600};
    Desktop openbox(SaysRestored, OpenboxFrame, screen, screen);
    openbox.walk({
        {"said maximised, its frame not yet maximised", true, {4, -10, 1018, 732}, true, {}},
        {"maximised", true, screen, true, {}},
        {"said restored, its frame not yet restored", false, screen, false, restored(1, false)},
        {"restored to the design size, moved up and made smaller",
         false,
         {3, -5, 1018, 732},
         false,
         andFitted({}, {3, 0}, {1016, 711 - 132}, true)},
        {"at the size it was fitted to", false, {3, 0, 1018, 600}, false, {}},
    });
    EXPECT_EQ(openbox.answers(1), Steps{});
    openbox.walk({{"resized by the learner to nearly the free area, once the manager caught up",
                   false,
                   {2, 2, 1020, 596},
                   false,
                   {}},
                  {"and past it", false, {-20, 0, 1100, 600}, false, {}}});
}

TEST(RestoreWatch, AWindowResizedByHandToNearlyTheFreeAreaIsNotMaximised) {
    const Rect screen{0, 0, 1366, 768};
    Desktop weston(NeverSaysRestored, WestonFrame, screen, screen);
    weston.walk({{"maximised", true, {0, 32, 1366, 736}, true, {}}});
    // Weston lets a window be sized only once it counts as restored, but the
    // desktop may still say it is maximised.
    weston.walk({{"nearly the free area, still said to be maximised",
                  true,
                  {4, 36, 1358, 728},
                  false,
                  restored(1, true)}});
}

TEST(RestoreWatch, TheManagerIsAskedAgainWhileTheWindowStandsAtItsMaximisedSize) {
    const Rect screen{0, 0, 1366, 768};
    const Rect free{0, 32, 1366, 736};
    Desktop openbox(SaysRestored, OpenboxFrame, screen, free);
    openbox.walk({{"maximised", true, free, true, {}},
                  {"said restored", false, free, false, restored(1, false)}});
    EXPECT_EQ(openbox.answers(2), Steps{}) << "a round that is not the one followed";
    EXPECT_EQ(openbox.answers(1), restored(1, false)) << "the first answer: asked again";
    EXPECT_EQ(openbox.answers(1), restored(1, false)) << "the second";
    EXPECT_EQ(openbox.answers(1), Steps{}) << "the third is the last";
    openbox.walk(
        {{"restored at last, once the answers are over", false, {100, 40, 1018, 732}, false, {}}});
}

TEST(RestoreWatch, ARestoreIsOverOnceTheSizeItCameToIsFitted) {
    const Rect screen{0, 0, 1366, 768};
    const Rect free{0, 32, 1366, 736};
    Desktop openbox(SaysRestored, OpenboxFrame, screen, free);
    openbox.walk(
        {{"said maximised, not yet at its maximised size", true, {100, 91, 1018, 732}, true, {}}});
    // Its maximised size comes before the step it sets off; the learner
    // restores the window meanwhile.
    openbox.showsUnstepped(true, free);
    openbox.walk({{"said restored", false, free, false, restored(1, false)}});
    EXPECT_EQ(openbox.answers(1), restored(1, false))
        << "still at the size it had maximised: asked again";
    openbox.showsUnstepped(false, {100, 91, 1018, 732});
    EXPECT_EQ(openbox.answers(1), andFitted({}, {100, 36}, {1016, 711}, true))
        << "restored to its own size, running past the screen, before its step came: fitted, and "
           "over";
    openbox.walk({{"a later size is the learner's", false, {100, 40, 1500, 800}, false, {}}});
}

TEST(RestoreWatch, AWindowMaximisedAgainBeforeTheAnswerIsLeftMaximised) {
    // mutter on XWayland, under load, now and then says a window it
    // maximises restored for a moment, and maximised again at a frame the
    // free area does not hold (its shadow reaches past the screen's edges):
    // fitted then, the window would be restored for good.
    const Rect screen{0, 0, 2732, 1536};
    const Rect free{0, 37, 2732, 1499};
    Desktop mutter(SaysRestored, {.left = 10, .top = 44, .right = 10, .bottom = 10}, screen, free);
    const Rect maximised{0, 37, 2732, 1499};
    mutter.walk({{"maximised", true, maximised, true, {}},
                 {"said restored for a moment", false, maximised, false, restored(1, false)}});
    EXPECT_EQ(mutter.answers(1), restored(1, false)) << "still at its maximised size";
    mutter.showsUnstepped(true, {-10, -7, 2752, 1553});
    EXPECT_EQ(mutter.answers(1), Steps{}) << "maximised again before its step came";
    mutter.walk({{"its step", true, {-10, -7, 2752, 1553}, true, {}}});
    EXPECT_EQ(mutter.answers(1), Steps{}) << "the restore is over";
}
