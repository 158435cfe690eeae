// The program's windows as the desktop is told of them: a table of roads,
// each with the steps it must give, and a random run that checks, after
// every action, what a desktop would trip over.
#include "desktop/model/window_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using zk::desktop::Action;
using zk::desktop::canOwn;
using zk::desktop::DesktopTraits;
using zk::desktop::NoWindow;
using zk::desktop::standsAlone;
using zk::desktop::WindowId;
using zk::desktop::WindowKind;
using zk::desktop::WindowStep;
using zk::desktop::WindowTree;
using Kind = WindowStep::Kind;

namespace {

std::string describe(const WindowStep& s) {
    static const char* const names[] = {"off", "again", "map", "raise", "release"};
    std::string text =
        names[static_cast<int>(s.kind)] + std::string(" ") + std::to_string(s.window);
    if (s.owner != NoWindow) text += " above " + std::to_string(s.owner);
    if (s.anchor != NoWindow) text += " by " + std::to_string(s.anchor);
    return text;
}

std::string describe(const std::vector<WindowStep>& steps) {
    std::string text;
    for (const auto& s : steps) text += (text.empty() ? "" : ", ") + describe(s);
    return text;
}

// A desktop that carries the steps out and says what it trips over: a
// window mapped twice or while on the screen, above an owner off the
// screen or whose own relation names a window that has gone since, a
// window taken off that is not there.
struct Desktop {
    struct Shown {
        WindowId owner = NoWindow;
        int generation = 0;       // counts its maps
        int ownerGeneration = 0;  // its owner's, when it was mapped
    };
    std::map<WindowId, Shown> mapped;
    std::map<WindowId, int> generations;

    // Its relation still names the window as it was mapped above.
    bool intact(WindowId id) const {
        const Shown& s = mapped.at(id);
        if (s.owner == NoWindow) return true;
        auto o = mapped.find(s.owner);
        return o != mapped.end() && o->second.generation == s.ownerGeneration;
    }

    std::string carryOut(const std::vector<WindowStep>& steps) {
        std::string faults;
        std::set<WindowId> mappedNow;
        for (const auto& s : steps) {
            const std::string what = describe(s) + ": ";
            switch (s.kind) {
                case Kind::TakeOff:
                    for (const auto& [above, shown] : mapped) {
                        if (shown.owner == s.window) {
                            faults += what + std::to_string(above) + " is still above it\n";
                        }
                    }
                    if (!mapped.erase(s.window)) faults += what + "not on the screen\n";
                    break;
                case Kind::Map:
                case Kind::MapAgain: {
                    if (mapped.contains(s.window)) faults += what + "already on the screen\n";
                    if (!mappedNow.insert(s.window).second) faults += what + "mapped twice\n";
                    for (WindowId o = s.owner, hops = 0; o != NoWindow && hops < 64; ++hops) {
                        auto it = mapped.find(o);
                        if (it == mapped.end()) {
                            faults += what + "above " + std::to_string(o) + ", off the screen\n";
                            break;
                        }
                        if (!intact(o)) {
                            faults += what + std::to_string(o) + " names a window gone\n";
                            break;
                        }
                        o = it->second.owner;
                    }
                    const int generation = ++generations[s.window];
                    const auto owner = mapped.find(s.owner);
                    mapped[s.window] = {s.owner, generation,
                                        owner == mapped.end() ? 0 : owner->second.generation};
                    break;
                }
                case Kind::Raise:
                    if (!mapped.contains(s.window)) faults += what + "not on the screen\n";
                    break;
                case Kind::Release:
                    if (mapped.contains(s.window)) faults += what + "still on the screen\n";
                    break;
            }
        }
        for (const auto& [id, shown] : mapped) {
            if (!intact(id)) faults += std::to_string(id) + " is left above a window gone\n";
        }
        return faults;
    }
};

constexpr WindowKind Plain = WindowKind::Plain;
constexpr WindowKind Main = WindowKind::Main;
constexpr WindowKind Strip = WindowKind::Strip;
constexpr WindowKind Box = WindowKind::Box;
constexpr WindowKind Menu = WindowKind::Menu;

// A tree whose windows are shown, one action after another, and a desktop
// that follows it.
struct Road {
    WindowTree tree;
    Desktop desktop;
    bool keepsAbove = true;
    std::vector<WindowStep> last;
    std::map<WindowId, WindowKind> kinds;

    void add(WindowId id, WindowKind kind = Plain, bool topmost = false) {
        kinds[id] = kind;
        tree.add(id, kind);
        tree.setTopmost(id, topmost);
    }
    // One action of the learner's in `learner`; returns the steps.
    std::vector<WindowStep> act(WindowId learner, bool byLearner = true) {
        last = tree.plan(Action{.learner = learner, .byLearner = byLearner},
                         DesktopTraits{.keepsAbove = keepsAbove});
        const std::string faults = desktop.carryOut(last);
        EXPECT_EQ(faults, "") << describe(last);
        return last;
    }
    // B shown from A, both on the screen.
    void stand(WindowId a, WindowId b) {
        tree.show(a);
        act(NoWindow);
        tree.show(b);
        act(a);
    }
};

TEST(WindowTree, AWindowWhoseOwnerLeavesIsMappedAgainBeforeAWindowShownAboveIt) {
    // The roads on which mutter aborted: B kept above A, C shown above B
    // while A leaves in the same action.
    struct Case {
        const char* road;
        bool unload;
    };
    for (const Case& c :
         {Case{"B shows C and hides A", false}, Case{"B unloads A, shows C", true}}) {
        Road road;
        road.add(1);
        road.add(2);
        road.add(3);
        road.stand(1, 2);
        ASSERT_EQ(road.tree.owner(2), 1);
        road.tree.show(3);
        if (c.unload) {
            road.tree.remove(1);
        } else {
            road.tree.hide(1);
        }
        std::vector<WindowStep> expected = {
            {Kind::TakeOff, 2}, {Kind::TakeOff, 1}, {Kind::MapAgain, 2}, {Kind::Map, 3, 2}};
        if (c.unload) expected.push_back({Kind::Release, 1});
        EXPECT_EQ(describe(road.act(2)), describe(expected)) << c.road;
    }
}

TEST(WindowTree, TheLearnersWindowAndItsOwnerLeaveAndAnotherIsShown) {
    // From C (above B above A) the action hides C and A and shows D: D
    // takes C's place above B, which is mapped again, alone, first.
    Road road;
    for (WindowId id : {1, 2, 3, 4}) road.add(id);
    road.stand(1, 2);
    road.tree.show(3);
    road.act(2);
    ASSERT_EQ(road.tree.owner(3), 2);
    road.tree.hide(3);
    road.tree.hide(1);
    road.tree.show(4);
    EXPECT_EQ(describe(road.act(3)), "off 3, off 2, off 1, again 2, map 4 above 2");
}

TEST(WindowTree, TheLearnersPlacePassesToTheFirstWindowShown) {
    struct Case {
        const char* road;
        bool byLearner;
        std::string steps;
    };
    // Chapter study (1) gives way to the drill (2) and its notice (3): the
    // drill takes its place, the notice stays above the drill. A timer that
    // does the same gives nobody's place away.
    for (const Case& c : {Case{"the learner's action", true, "off 1, map 2, map 3 above 2"},
                          Case{"a timer", false, "off 1, map 2, map 3"}}) {
        Road road;
        for (WindowId id : {1, 2, 3}) road.add(id);
        road.tree.show(1);
        road.act(NoWindow);
        road.tree.hide(1);
        road.tree.show(2);
        road.tree.show(3);
        EXPECT_EQ(describe(road.act(1, c.byLearner)), c.steps) << c.road;
    }
}

TEST(WindowTree, TheAnalysisWindowFollowsChapterStudyBackAfterTheDrillsTitleBarClose) {
    // Where the desktop keeps no window above, the analysis window (4,
    // topmost) is the drill's (2) child; the drill closed, chapter study (1)
    // comes back in its place and the analysis window above it.
    Road road;
    road.keepsAbove = false;
    road.add(1);
    road.add(2);
    road.add(4, Plain, true);
    road.tree.show(1);
    road.act(NoWindow);
    road.tree.hide(1);
    road.tree.show(2);
    road.act(1);
    road.tree.show(4);
    road.act(2);
    ASSERT_EQ(road.tree.owner(4), 2);
    road.tree.remove(2);
    road.tree.show(1);
    EXPECT_EQ(describe(road.act(2)), "off 4, off 2, map 1, again 4 above 1, release 2");
}

TEST(WindowTree, WhatAWindowIsKeptAbove) {
    struct Case {
        const char* what;
        WindowKind kind;
        bool topmost;
        bool keepsAbove;
        // Shown from: 1 a plain window, 2 a topmost window above 1, 3 the
        // paper (maximised) with its countdown strip 5.
        WindowId from;
        WindowId owner;
    };
    const Case cases[] = {
        {"a window from a plain one", Plain, false, true, 1, 1},
        {"a window from a topmost one: above that one's owner", Plain, false, false, 2, 1},
        {"a window from a topmost one the desktop keeps above: alone", Plain, false, true, 2, 0},
        {"a main window of its own", Main, false, true, 1, 0},
        {"a topmost window the desktop keeps above", Plain, true, true, 1, 0},
        {"a topmost window elsewhere: its opener's child", Plain, true, false, 1, 1},
        {"a window from the countdown: the paper's", Plain, false, true, 5, 3},
    };
    for (const Case& c : cases) {
        Road road;
        road.keepsAbove = c.keepsAbove;
        road.add(1);
        road.add(2, Plain, true);
        road.add(3, Main);
        road.add(5, Strip, true);
        road.stand(1, 2);
        road.tree.show(3);
        road.tree.setArea(3, 1000);
        road.tree.show(5);
        road.act(NoWindow);
        road.add(9, c.kind, c.topmost);
        road.tree.show(9);
        road.act(c.from);
        EXPECT_EQ(road.tree.owner(9), c.owner) << c.what;
    }
}

TEST(WindowTree, AWindowMadeTopmostIsMappedAnewWithTheWindowsAboveIt) {
    Road road;
    road.keepsAbove = false;
    for (WindowId id : {1, 2, 3}) road.add(id);
    road.stand(1, 2);
    road.tree.show(3);
    road.act(2);
    road.tree.setTopmost(2, true);
    EXPECT_EQ(describe(road.act(2)), "off 3, off 2, again 2 above 1, again 3 above 1");
    EXPECT_EQ(road.tree.topmostInOrder(), std::vector<WindowId>{2});
}

TEST(WindowTree, AWindowShownAgainOnTheScreenComesToTheFrontOnly) {
    Road road;
    road.add(1);
    road.add(2);
    road.stand(1, 2);
    road.tree.show(2);
    EXPECT_EQ(describe(road.act(1)), "raise 2");
    // Hidden and shown again in one action: it never leaves.
    road.tree.hide(2);
    road.tree.show(2);
    EXPECT_EQ(describe(road.act(1)), "raise 2");
}

TEST(WindowTree, TheTopmostWindowsInTheOrderTheyCameToTheFront) {
    Road road;
    road.keepsAbove = false;
    for (WindowId id : {1, 2, 3}) road.add(id, Plain, id != 1);
    for (WindowId id : {1, 2, 3}) road.tree.show(id);
    road.act(NoWindow);
    EXPECT_EQ(road.tree.topmostInOrder(), (std::vector<WindowId>{2, 3}));
    road.tree.broughtToFront(2);
    EXPECT_EQ(road.tree.topmostInOrder(), (std::vector<WindowId>{3, 2}));
    road.tree.hide(2);
    road.act(3);
    EXPECT_EQ(road.tree.topmostInOrder(), std::vector<WindowId>{3});
}

TEST(WindowTree, AMessageBoxOutlivesTheWindowItAskedFrom) {
    // A timer unloads the window the box stands over: the box leaves the
    // screen first and comes back above the window that window was kept
    // above, or alone; a menu closes with its window instead.
    struct Case {
        const char* what;
        WindowKind dialog;
        bool owned;
        std::string steps;
    };
    const Case cases[] = {
        {"a box over the drill", Box, true, "off 9, off 2, again 9 above 1, release 2"},
        {"a box over a window alone", Box, false, "off 9, off 2, again 9, release 2"},
        {"a menu in the drill", Menu, true, "off 9, off 2, release 2"},
    };
    for (const Case& c : cases) {
        Road road;
        road.add(1);
        road.add(2);
        road.add(9, c.dialog);
        if (c.owned) {
            road.stand(1, 2);
        } else {
            road.tree.show(2);
            road.act(NoWindow);
        }
        road.tree.show(9);
        road.act(2);
        ASSERT_EQ(road.tree.owner(9), 2) << c.what;
        road.tree.remove(2);
        EXPECT_EQ(describe(road.act(NoWindow, false)), c.steps) << c.what;
        EXPECT_EQ(road.tree.shows(9), c.dialog == Box) << c.what;
    }
}

TEST(WindowTree, HowEachWindowLooksToTheDesktop) {
    using zk::desktop::WindowLook;
    struct Case {
        const char* what;
        WindowKind kind;
        bool topmost;
        bool stripsBypass;
        WindowLook look;
    };
    const Case cases[] = {
        {"a window kept above another: a dialog", Plain, false, false, {.dialog = true}},
        {"the countdown: on top, taking no keys",
         Strip,
         true,
         false,
         {.staysOnTop = true, .takesFocus = false}},
        {"the countdown outside the window manager's hands",
         Strip,
         true,
         true,
         {.staysOnTop = true, .bypassesManager = true, .takesFocus = false}},
        {"a box while a topmost window stands: on top too",
         Box,
         false,
         false,
         {.dialog = true, .staysOnTop = true}},
    };
    for (const Case& c : cases) {
        Road road;
        road.add(1, Main);
        road.add(2, Plain, true);  // the analysis window
        road.tree.show(1);
        road.tree.show(2);
        road.act(NoWindow);
        road.add(9, c.kind, c.topmost);
        road.tree.show(9);
        const auto steps = road.tree.plan(
            Action{.learner = 1, .byLearner = true},
            DesktopTraits{.keepsAbove = true, .stripsBypassManager = c.stripsBypass});
        ASSERT_EQ(steps.size(), 1u) << c.what;
        EXPECT_EQ(steps[0].look, c.look) << c.what;
        EXPECT_EQ(steps[0].activate, c.look.takesFocus) << c.what;
    }
}

TEST(WindowTree, AWindowShownAgainTakesTheFocusOnlyInTheLearnersActionAndIfItTakesKeys) {
    struct Case {
        const char* what;
        WindowKind kind;
        bool byLearner;
        bool programFocused;
        std::string steps;
        bool activate;
    };
    const Case cases[] = {
        {"the learner's window", Plain, true, true, "raise 2", true},
        {"the countdown, by the learner", Strip, true, true, "raise 2", false},
        {"a timer's, the learner in the program", Plain, false, true, "raise 2", false},
        {"a timer's, the learner in another program", Plain, false, false, "", false},
    };
    for (const Case& c : cases) {
        Road road;
        road.add(1, Main);
        road.add(2, c.kind, c.kind == Strip);
        road.tree.show(1);
        road.tree.show(2);
        road.act(NoWindow);
        road.tree.show(2);
        const auto steps = road.tree.plan(
            Action{.learner = 1, .byLearner = c.byLearner, .programFocused = c.programFocused},
            DesktopTraits{});
        EXPECT_EQ(describe(steps), c.steps) << c.what;
        if (!steps.empty()) {
            EXPECT_EQ(steps[0].activate, c.activate) << c.what;
        }
    }
}

TEST(WindowTree, TheProgramRaisesItsTopmostWindowsThenABoxWhereTheDesktopDoesNot) {
    Road road;
    road.keepsAbove = false;
    road.add(1);
    road.add(2, Plain, true);
    road.add(3, Strip, true);
    road.add(9, Box);
    for (WindowId id : {1, 2, 3}) road.tree.show(id);
    road.act(NoWindow);
    road.tree.show(9);
    road.act(1);
    road.tree.broughtToFront(2);
    EXPECT_EQ(road.tree.raiseOrder(DesktopTraits{}), (std::vector<WindowId>{3, 2, 9}));
    EXPECT_TRUE(road.tree.raiseOrder(DesktopTraits{.keepsAbove = true}).empty());
    // A frame the window manager raised goes under the strip it leaves
    // alone; the windows it manages are its own to stack.
    EXPECT_EQ(road.tree.raiseOverFrames(DesktopTraits{.stripsBypassManager = true}),
              (std::vector<WindowId>{3}));
    EXPECT_TRUE(road.tree.raiseOverFrames(DesktopTraits{}).empty());
    // The focus in a plain window: the topmost ones go over it again; in a
    // topmost one: that one comes to the front.
    EXPECT_TRUE(road.tree.focusMovedTo(1));
    EXPECT_FALSE(road.tree.focusMovedTo(3));
    EXPECT_EQ(road.tree.topmostInOrder(), (std::vector<WindowId>{2, 3}));
}

// ---------------------------------------------------------------- at random

// Long runs of show, hide, unload, topmost, focus and actions over a
// handful of windows of every nature; after every action the desktop checks
// what it was told, and the tree must show what the program shows.
// ZK_WINDOW_TREE_STEPS=N runs N steps a seed.
TEST(WindowTree, RandomRoadsBreakNoRule) {
    long steps = 200000;
    if (const char* n = std::getenv("ZK_WINDOW_TREE_STEPS")) steps = std::atol(n);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        Road road;
        road.keepsAbove = seed % 2 == 0;
        std::set<WindowId> wanted;
        std::set<WindowId> loaded;
        WindowId nextId = 1;
        std::vector<WindowId> slots(6, NoWindow);
        WindowId focus = NoWindow;
        std::ostringstream trail;
        for (long step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            const int slot = pick(static_cast<int>(slots.size()));
            WindowId& id = slots[static_cast<std::size_t>(slot)];
            if (id == NoWindow) {
                id = nextId++;
                const WindowKind kinds[] = {Plain, Plain, Plain, Main, Strip, Box, Menu};
                road.add(id, kinds[pick(7)], pick(4) == 0);
                loaded.insert(id);
            }
            switch (pick(8)) {
                case 0:
                case 1:
                    road.tree.show(id);
                    wanted.insert(id);
                    trail << "show " << id << "; ";
                    break;
                case 2:
                    road.tree.hide(id);
                    wanted.erase(id);
                    trail << "hide " << id << "; ";
                    break;
                case 3:
                    road.tree.remove(id);
                    wanted.erase(id);
                    loaded.erase(id);
                    trail << "unload " << id << "; ";
                    id = NoWindow;
                    break;
                case 4:
                    road.tree.setTopmost(id, !road.tree.topmost(id));
                    trail << "topmost " << id << "; ";
                    break;
                case 5:
                    focus = id;
                    if (road.tree.topmost(id)) road.tree.broughtToFront(id);
                    break;
                default: {
                    road.tree.setArea(id, pick(5) * 100);
                    const bool byLearner = pick(3) != 0;
                    trail << "act in " << focus << (byLearner ? "" : " (timer)") << "; ";
                    road.act(focus, byLearner);
                    // A menu closes with the window it opened in.
                    std::erase_if(wanted, [&](WindowId w) {
                        return road.kinds[w] == Menu && !road.tree.shows(w);
                    });
                    std::set<WindowId> onScreen;
                    for (const auto& [w, shown] : road.desktop.mapped) {
                        onScreen.insert(w);
                        ASSERT_EQ(road.tree.owner(w), shown.owner) << "seed " << seed;
                        const WindowId o = shown.owner;
                        if (o == NoWindow) continue;
                        // Only a screen's window with a title bar has
                        // windows above it; a window kept above a topmost
                        // one stays on top itself (a box or a menu is
                        // above everything anyway); a main window and,
                        // where the desktop keeps them above, a topmost
                        // one stand alone.
                        const bool top = road.tree.topmost(w);
                        const bool over = road.kinds[w] == Box || road.kinds[w] == Menu;
                        EXPECT_TRUE(canOwn(road.kinds[o])) << w << " above " << o;
                        EXPECT_TRUE(over || top || !road.tree.topmost(o)) << w << " above " << o;
                        EXPECT_TRUE(top || !standsAlone(road.kinds[w])) << w << " above " << o;
                        EXPECT_FALSE(top && road.keepsAbove) << w << " above " << o;
                    }
                    ASSERT_EQ(onScreen, wanted)
                        << "seed " << seed << ", step " << step << ": " << describe(road.last);
                    if (trail.tellp() > 4000) trail.str("");
                }
            }
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "seed " << seed << ", step " << step << ", last: " << trail.str();
            }
        }
    }
}

}  // namespace
