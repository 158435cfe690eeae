// The rules every screen relies on: loading on demand with the load step
// nested before the access, what Hide and Unload keep, events raised from
// code, timers, platform calls, and when the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"

namespace exam {
namespace {

using Log = std::vector<std::string>;

// A screen whose handlers each test supplies.
class TestScreen : public Screen {
 public:
    TestScreen(Program& p, std::string name, ScreenDesign d)
        : Screen(p, std::move(name), std::move(d)) {}
    using Screen::on;
    using Screen::onClick;
    using Screen::onIndexedClick;

    std::function<void(TestScreen&)> loadStep;
    // An own variable: not part of the design, so Unload keeps it.
    int loads = 0;
    bool visibleDuringLoad = false;

 protected:
    void Form_Load() override {
        ++loads;
        visibleDuringLoad = visible();
        if (loadStep) loadStep(*this);
    }
};

ScreenDesign mainDesign() {
    ScreenDesign d;
    d.caption = "Screen A";
    d.left = 100;
    d.top = 200;
    d.add(label("Label1").text("design A").back(colors::Yellow));
    d.add(button("Command1").text("Go").tab(1));
    d.add(button("Command2").idx(0).text("上一题"));
    d.add(button("Command2").idx(1).text("下一题"));
    d.add(option("Option1").idx(0).text("训练模式").selected());
    d.add(option("Option1").idx(1).text("考试模式"));
    d.add(frame("Frame1"));
    d.add(option("Option2").idx(0).in("Frame1"));
    d.add(option("Option2").idx(1).in("Frame1"));
    d.add(frame("Frame2"));
    d.add(option("Option3").idx(0).in("Frame2").selected());
    d.add(option("Option3").idx(1).in("Frame2"));
    d.add(checkBox("Check1"));
    d.add(textBox("Text1").text("Text1").tab(0));
    d.add(textBox("Text2").disabled());
    d.add(comboBox("Combo1").text("first").list({"first", "second"}));
    d.add(listBox("List1"));
    d.add(timer("Timer1", 500));
    d.add(timer("Timer2", 300));
    d.add(timer("Timer3", 200, false));
    d.menus.push_back(MenuDesign{"popmenu", "快捷菜单", {{"neirong", "内容不可复制"}}});
    return d;
}

ScreenDesign plainDesign(const std::string& caption) {
    ScreenDesign d;
    d.caption = caption;
    d.add(label("Label1").text("design " + caption));
    d.add(button("Command1"));
    d.add(timer("Timer1", 1000));
    return d;
}

// Records every change notice that arrives for a screen that is not loaded.
class LoadedOnlyObserver : public ScreenObserver {
 public:
    void controlChanged(Screen& s, const Control& c, Prop) override {
        if (!s.loaded()) strays.push_back(s.name() + "." + c.key());
    }
    std::vector<std::string> strays;
};

class ScreenLayerTest : public ::testing::Test {
 protected:
    ScreenLayerTest() {
        program.registerScreen("A", [](Program& p, const std::string&) {
            return std::make_unique<TestScreen>(p, "A", mainDesign());
        });
        program.registerScreen("B", [](Program& p, const std::string&) {
            return std::make_unique<TestScreen>(p, "B", plainDesign("B"));
        });
        program.registerScreen("C", [](Program& p, const std::string&) {
            return std::make_unique<TestScreen>(p, "C", plainDesign("C"));
        });
        program.registerScreen("Strip", [](Program& p, const std::string&) {
            ScreenDesign d = plainDesign("Strip");
            d.border = WindowBorder::None;
            return std::make_unique<TestScreen>(p, "Strip", std::move(d));
        });
        program.addObserver(&observer);
    }
    void TearDown() override {
        program.removeObserver(&observer);
        EXPECT_EQ(observer.strays, std::vector<std::string>{})
            << "changes arrived for unloaded screens";
    }

    TestScreen& screen(const char* name) { return static_cast<TestScreen&>(program.screen(name)); }
    TestScreen& a() { return screen("A"); }
    TestScreen& b() { return screen("B"); }
    const Control& control(const char* screenName, const char* key) {
        const Control* c = program.screen(screenName).find(key);
        EXPECT_NE(c, nullptr) << key;
        return *c;
    }

    HeadlessPlatform platform;
    Program program{platform};
    LoadedOnlyObserver observer;
    Log log;
};

// ------------------------------------------------------------------ loading

struct Access {
    const char* name;
    std::function<void(Screen&, Log&)> touch;
    bool shows;
};

class LoadOnDemandTest : public ScreenLayerTest, public ::testing::WithParamInterface<Access> {};

TEST_P(LoadOnDemandTest, FirstAccessLoadsNestedBeforeItTakesPlace) {
    const Access& access = GetParam();
    b().loadStep = [&](TestScreen& s) {
        log.push_back("load");
        s.ctl("Label1").setCaption("from load");
    };
    a().onClick("Command1", [&] {
        log.push_back("before");
        access.touch(b(), log);
        log.push_back("after");
    });
    program.start("A");
    EXPECT_EQ(b().loads, 0) << "referring to a screen does not load it";
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_EQ(b().loads, 1);
    EXPECT_FALSE(b().visibleDuringLoad);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "before");
    EXPECT_EQ(log[1], "load");
    EXPECT_EQ(log.back(), "after");
    EXPECT_TRUE(b().loaded());
    EXPECT_EQ(b().visible(), access.shows);
    // A second access does not load again.
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_EQ(b().loads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Accesses, LoadOnDemandTest,
    ::testing::Values(
        Access{"Show", [](Screen& s, Log&) { s.Show(); }, true},
        Access{"Hide", [](Screen& s, Log&) { s.Hide(); }, false},
        Access{"ReadCaption",
               [](Screen& s, Log& log) { log.push_back("read " + s.ctl("Label1").caption()); },
               false},
        Access{"WriteCaption",
               [](Screen& s, Log& log) {
                   s.ctl("Label1").setCaption("from access");
                   log.push_back("now " + s.ctl("Label1").caption());
               },
               false},
        Access{"WriteBackColor", [](Screen& s, Log&) { s.ctl("Label1").setBackColor(colors::Red); },
               false},
        Access{"ScreenCaption", [](Screen& s, Log&) { s.setCaption("new"); }, false},
        Access{"ScreenLeft", [](Screen& s, Log&) { s.setLeft(7000); }, false},
        Access{"WindowHandle", [](Screen& s, Log&) { (void)s.hWnd(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenLayerTest, TheAccessTakesPlaceAfterTheLoadStep) {
    b().loadStep = [](TestScreen& s) { s.ctl("Label1").setCaption("from load"); };
    a().onClick("Command1", [&] {
        log.push_back(b().ctl("Label1").caption());
        b().ctl("Label1").setCaption("written");
    });
    program.start("A");
    program.click("A", "Command1");
    EXPECT_EQ(log, Log{"from load"});
    EXPECT_EQ(control("B", "Label1").text, "written");
}

TEST_F(ScreenLayerTest, ReferringToAScreenDoesNotLoadIt) {
    program.start("A");
    Screen& s = a().form("B");
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.find("Label1"), nullptr) << "generic reads never load";
    EXPECT_EQ(b().loads, 0);
}

TEST_F(ScreenLayerTest, LoadStepsNest) {
    b().loadStep = [&](TestScreen& s) {
        log.push_back("B load begins");
        s.form("C").ctl("Label1").setCaption("from B's load");
        log.push_back("B load ends");
    };
    screen("C").loadStep = [&](TestScreen&) { log.push_back("C load"); };
    program.start("A");
    a().onClick("Command1", [&] { b().Show(); });
    program.click("A", "Command1");
    EXPECT_EQ(log, (Log{"B load begins", "C load", "B load ends"}));
    EXPECT_TRUE(screen("C").loaded());
    EXPECT_FALSE(screen("C").visible());
}

TEST_F(ScreenLayerTest, AWriteToAScreenWhoseLoadStepUnloadedItGoesNowhere) {
    b().loadStep = [](TestScreen& s) { s.Unload(); };
    program.start("A");
    a().onClick("Command1", [&] {
        a().form("B").ctl("Label1").setCaption("written after the load");
        log.push_back(a().form("B").ctl("Label1").caption());
    });
    EXPECT_TRUE(program.click("A", "Command1"));
    EXPECT_FALSE(b().loaded());
    // The read, too, finds no control: it sees the design's value.
    EXPECT_EQ(log, (Log{"design B"}));
    EXPECT_EQ(b().loads, 2);
}

TEST_F(ScreenLayerTest, TextBoxesHoldAtMost65535Characters) {
    program.start("A");
    const std::string typed = std::string(TextBoxLimit, 'x') + "汉字";
    ASSERT_TRUE(program.type("A", "Text1", -1, typed));
    EXPECT_EQ(control("A", "Text1").text, std::string(TextBoxLimit, 'x'));
    // Cut between characters, never inside one.
    std::string chinese;
    for (std::size_t i = 0; i < TextBoxLimit + 10; ++i) chinese += "字";
    a().ctl("Text1").setText(chinese);
    EXPECT_EQ(control("A", "Text1").text.size(), TextBoxLimit * 3);
    // Combo boxes and labels are not text boxes.
    ASSERT_TRUE(program.type("A", "Combo1", -1, typed));
    EXPECT_EQ(control("A", "Combo1").text, typed);
}

// ------------------------------------------------------------------ hide and unload

TEST_F(ScreenLayerTest, HideKeepsEveryValue) {
    program.start("A");
    a().ctl("Label1").setCaption("changed");
    a().ctl("List1").addItem("x");
    a().ctl("Option1", 1).setValue(true);
    a().Hide();
    EXPECT_TRUE(a().loaded());
    EXPECT_FALSE(a().visible());
    a().Show();
    EXPECT_EQ(a().loads, 1);
    EXPECT_EQ(control("A", "Label1").text, "changed");
    EXPECT_EQ(control("A", "List1").items.size(), 1u);
    EXPECT_TRUE(control("A", "Option1(1)").optionValue);
}

TEST_F(ScreenLayerTest, UnloadDiscardsControlValuesAndKeepsOwnVariables) {
    b().loadStep = [](TestScreen& s) {
        s.ctl("Label1").setCaption("loaded " + std::to_string(s.loads));
    };
    program.start("A");
    b().Show();
    b().ctl("Label1").setCaption("written by another screen");
    b().setCaption("new title");
    b().Unload();
    EXPECT_FALSE(b().loaded());
    EXPECT_FALSE(b().visible());
    EXPECT_EQ(b().find("Label1"), nullptr);
    EXPECT_EQ(b().loads, 1) << "own variables survive Unload";
    b().Show();
    EXPECT_EQ(b().loads, 2);
    EXPECT_EQ(control("B", "Label1").text, "loaded 2");
    EXPECT_EQ(b().currentCaption(), "B") << "the design caption is back";
}

TEST_F(ScreenLayerTest, UnloadingAScreenThatIsNotLoadedDoesNothing) {
    struct Counter : ScreenObserver {
        int events = 0;
        void screenLoaded(Screen&) override { ++events; }
        void screenUnloaded(Screen&) override { ++events; }
        void screenVisibilityChanged(Screen&) override { ++events; }
    } counter;
    program.start("A");
    program.addObserver(&counter);
    b().Unload();
    b().Unload();
    program.removeObserver(&counter);
    EXPECT_FALSE(b().loaded());
    EXPECT_EQ(b().loads, 0);
    EXPECT_EQ(counter.events, 0);
}

TEST_F(ScreenLayerTest, ReloadRestoresTheDesignAndFillsTheLoadStepsListOnce) {
    a().loadStep = [](TestScreen& s) {
        for (const char* item : {"一", "二", "三"}) s.ctl("List1").addItem(item);
    };
    program.start("A");
    a().ctl("Label1").setCaption("changed");
    a().ctl("Label1").setBackColor(colors::Red);
    a().ctl("Combo1").setText("typed");
    a().ctl("Option1", 1).setValue(true);
    a().ctl("Option3", 1).setValue(true);
    a().ctl("Command1").setEnabled(false);
    a().ctl("Text1").setVisible(false);
    a().ctl("Timer1").setEnabled(false);
    b().Show();  // keeps the program running through the unload
    a().Unload();
    a().Show();
    EXPECT_EQ(control("A", "List1").items, (std::vector<std::string>{"一", "二", "三"}));
    EXPECT_EQ(control("A", "Label1").text, "design A");
    EXPECT_EQ(control("A", "Label1").backColor, colors::Yellow);
    EXPECT_EQ(control("A", "Combo1").text, "first");
    EXPECT_TRUE(control("A", "Option1(0)").optionValue);
    EXPECT_FALSE(control("A", "Option1(1)").optionValue);
    EXPECT_TRUE(control("A", "Option3(0)").optionValue);
    EXPECT_TRUE(control("A", "Command1").enabled);
    EXPECT_TRUE(control("A", "Text1").visible);
    EXPECT_TRUE(control("A", "Timer1").enabled);
}

TEST_F(ScreenLayerTest, AHandlerThatUnloadsItsOwnScreenRunsToItsEnd) {
    a().onClick("Command1", [&] {
        a().Unload();
        log.push_back("after unload");
        a().form("B").Show();
    });
    program.start("A");
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_EQ(log, Log{"after unload"});
    EXPECT_FALSE(a().loaded());
    EXPECT_TRUE(b().visible());
    EXPECT_FALSE(program.ended());
}

TEST_F(ScreenLayerTest, AccessAfterUnloadInTheSameHandlerLoadsAgain) {
    a().onClick("Command1", [&] {
        a().Unload();
        a().ctl("Label1").setCaption("again");
    });
    program.start("A");
    b().Show();  // a window stays on view
    program.click("A", "Command1");
    EXPECT_EQ(a().loads, 2);
    EXPECT_TRUE(a().loaded());
    EXPECT_FALSE(a().visible());
    EXPECT_EQ(control("A", "Label1").text, "again");
    EXPECT_FALSE(program.ended());
}

// ------------------------------------------------------------------ ending

TEST_F(ScreenLayerTest, EndStopsEverythingAtOnce) {
    a().onClick("Command1", [&] {
        log.push_back("before End");
        a().End();
        log.push_back("after End");
    });
    a().on("Timer1", EventKind::Timer, [&](const EventArgs&) { log.push_back("tick"); });
    program.start("A");
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_EQ(log, Log{"before End"});
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(platform.hasEnded());
    program.advance(5000);
    EXPECT_FALSE(program.click("A", "Command1"));
    EXPECT_FALSE(program.type("A", "Text1", -1, "x"));
    EXPECT_FALSE(program.close("A"));
    EXPECT_EQ(log, Log{"before End"});
    EXPECT_THROW(a().ctl("Label1").setCaption("x"), ProgramEnded) << "code cannot run on after End";
}

TEST_F(ScreenLayerTest, EndInsideANestedEventStopsTheOuterHandlerToo) {
    a().onClick("List1", [&] {
        log.push_back("list click");
        a().End();
    });
    a().onClick("Command1", [&] {
        a().ctl("List1").addItem("x");
        a().ctl("List1").setListIndex(0);
        log.push_back("outer goes on");
    });
    program.start("A");
    program.click("A", "Command1");
    EXPECT_EQ(log, Log{"list click"});
    EXPECT_TRUE(program.ended());
}

TEST_F(ScreenLayerTest, EndInALoadStepStopsTheHandlerThatCausedTheLoad) {
    b().loadStep = [](TestScreen& s) { s.End(); };
    a().onClick("Command1", [&] {
        b().Show();
        log.push_back("after show");
    });
    program.start("A");
    program.click("A", "Command1");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(program.ended());
}

TEST_F(ScreenLayerTest, ProgramEndsWhenNoScreenIsLoadedAnyMore) {
    a().onClick("Command1", [&] {
        a().Unload();
        log.push_back("still running inside the handler");
    });
    program.start("A");
    program.click("A", "Command1");
    EXPECT_EQ(log, Log{"still running inside the handler"});
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(platform.hasEnded());
}

TEST_F(ScreenLayerTest, CodeRunOutsideAnEventFollowsTheSameRules) {
    program.start("A");
    EXPECT_TRUE(program.runCode([&] { b().Hide(); }));
    EXPECT_TRUE(program.runCode([&] { a().Unload(); }));
    EXPECT_FALSE(program.ended()) << "B is still loaded";
    EXPECT_TRUE(program.runCode([&] {
        b().Unload();
        log.push_back("runs to its end");
    }));
    EXPECT_EQ(log, Log{"runs to its end"});
    EXPECT_TRUE(program.ended());
    EXPECT_FALSE(program.runCode([&] { log.push_back("never"); }));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ScreenLayerTest, HiddenScreensKeepTheProgramRunning) {
    program.start("A");
    EXPECT_TRUE(program.runCode([&] {
        b().Hide();  // loads B, hidden
        a().Unload();
    }));
    EXPECT_FALSE(program.ended());
    EXPECT_TRUE(b().loaded());
    program.advance(1000);
    EXPECT_FALSE(program.ended()) << "a tick is no learner action";
}

TEST_F(ScreenLayerTest, ALearnerActionThatLeavesNoWindowOnViewEndsTheProgram) {
    // A window closed while a second one is open, then the second one's own
    // button hides it: only hidden screens would be left, with no way out.
    a().onClick("Command1", [&] {
        b().Hide();  // loads B, hidden
        a().Unload();
    });
    screen("C").onClick("Command1", [&] { screen("C").Unload(); });
    program.start("A");
    screen("C").Show();
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_FALSE(program.ended()) << "C is still on view";
    ASSERT_TRUE(program.click("C", "Command1"));
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(platform.hasEnded());
    EXPECT_TRUE(b().loaded()) << "nothing is unloaded on the way out";
}

// ------------------------------------------------------------------ title bar

TEST_F(ScreenLayerTest, TitleBarCloseUnloadsThatScreenAlone) {
    program.start("A");
    b().Show();
    screen("C").Hide();
    ASSERT_TRUE(program.close("B"));
    EXPECT_FALSE(b().loaded());
    EXPECT_TRUE(a().visible());
    EXPECT_TRUE(screen("C").loaded());
    EXPECT_FALSE(program.ended());
    EXPECT_FALSE(program.close("B")) << "a screen that is not loaded has no title bar";
    EXPECT_FALSE(program.close("C")) << "nor has a hidden one";
}

TEST_F(ScreenLayerTest, BorderlessWindowHasNoCloseButton) {
    program.start("A");
    screen("Strip").Show();
    EXPECT_FALSE(program.close("Strip")) << "no title bar, so nothing to close it with";
    EXPECT_TRUE(screen("Strip").visible());
    EXPECT_FALSE(program.ended());
}

TEST_F(ScreenLayerTest, TitleBarCloseOfTheLastVisibleScreenEndsTheProgram) {
    program.start("A");
    b().Hide();  // loaded, but no window to use once A is gone
    ASSERT_TRUE(program.close("A"));
    EXPECT_FALSE(a().loaded());
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(platform.hasEnded());
}

// ------------------------------------------------------------------ events

TEST_F(ScreenLayerTest, ControlArraysPassTheirIndex) {
    std::vector<int> clicked;
    a().onIndexedClick("Command2", [&](int i) { clicked.push_back(i); });
    a().onIndexedClick("Option1", [&](int i) { clicked.push_back(10 + i); });
    program.start("A");
    program.click("A", "Command2", 1);
    program.click("A", "Command2", 0);
    program.click("A", "Option1", 1);
    EXPECT_EQ(clicked, (std::vector<int>{1, 0, 11}));
}

TEST_F(ScreenLayerTest, OptionGroupsArePerContainer) {
    Log clicks;
    for (const char* name : {"Option1", "Option2", "Option3"}) {
        a().onIndexedClick(name,
                           [&clicks, name](int i) { clicks.push_back(name + std::to_string(i)); });
    }
    program.start("A");
    // A learner's click selects, clears the rest of its group, then raises Click.
    program.click("A", "Option2", 1);
    EXPECT_TRUE(control("A", "Option2(1)").optionValue);
    EXPECT_FALSE(control("A", "Option2(0)").optionValue);
    EXPECT_TRUE(control("A", "Option1(0)").optionValue) << "another container is untouched";
    EXPECT_TRUE(control("A", "Option3(0)").optionValue);
    // From code: True selects and raises Click; False raises nothing.
    a().ctl("Option3", 1).setValue(true);
    EXPECT_TRUE(control("A", "Option3(1)").optionValue);
    EXPECT_FALSE(control("A", "Option3(0)").optionValue);
    EXPECT_TRUE(control("A", "Option2(1)").optionValue);
    a().ctl("Option2", 1).setValue(false);
    EXPECT_FALSE(control("A", "Option2(1)").optionValue);
    EXPECT_EQ(clicks, (Log{"Option21", "Option31"}));
}

TEST_F(ScreenLayerTest, CheckBoxValueFromCodeRaisesClickWhenItChanges) {
    int clicks = 0;
    a().onClick("Check1", [&] { ++clicks; });
    program.start("A");
    a().ctl("Check1").setCheckValue(1);
    a().ctl("Check1").setCheckValue(1);
    EXPECT_EQ(clicks, 1);
    program.click("A", "Check1");
    EXPECT_EQ(control("A", "Check1").checkValue, 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenLayerTest, ListIndexFromCodeRaisesClickNestedBeforeTheNextStep) {
    a().onClick("List1", [&] { log.push_back("click " + a().ctl("List1").text()); });
    a().onClick("Command1", [&] {
        log.push_back("first step");
        a().ctl("List1").setListIndex(1);
        log.push_back("next step");
    });
    program.start("A");
    a().ctl("List1").addItem("x");
    a().ctl("List1").addItem("y");
    program.click("A", "Command1");
    EXPECT_EQ(log, (Log{"first step", "click y", "next step"}));
}

TEST_F(ScreenLayerTest, ComboTextAddItemAndClearRaiseNothing) {
    int clicks = 0;
    a().onClick("Combo1", [&] { ++clicks; });
    a().onClick("List1", [&] { ++clicks; });
    program.start("A");
    a().ctl("Combo1").setText("typed from code");
    a().ctl("Combo1").addItem("third");
    a().ctl("Combo1").clear();
    a().ctl("List1").addItem("x");
    a().ctl("List1").clear();
    EXPECT_TRUE(program.type("A", "Combo1", -1, "typed by the learner"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(control("A", "Combo1").text, "typed by the learner");
    // Picking an item is a click.
    a().ctl("Combo1").addItem("only");
    EXPECT_TRUE(program.pick("A", "Combo1", -1, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(control("A", "Combo1").text, "only");
}

// Putting a list back on an item moves its position, and a combo box's
// text with it, without a Click; an item that is not there moves nothing.
TEST_F(ScreenLayerTest, AQuietListPositionRaisesNothing) {
    int clicks = 0;
    a().onClick("Combo1", [&] { ++clicks; });
    program.start("A");
    ASSERT_TRUE(program.pick("A", "Combo1", -1, 1));
    a().ctl("Combo1").setListIndexQuietly(0);
    EXPECT_EQ(control("A", "Combo1").listIndex, 0);
    EXPECT_EQ(control("A", "Combo1").text, "first");
    a().ctl("Combo1").setListIndexQuietly(2);
    EXPECT_EQ(control("A", "Combo1").listIndex, 0) << "no such item";
    a().ctl("Combo1").setListIndexQuietly(-1);
    EXPECT_EQ(control("A", "Combo1").listIndex, -1);
    EXPECT_EQ(control("A", "Combo1").text, "first") << "no item, the text stays";
    EXPECT_EQ(clicks, 1) << "only the pick is a click";
}

TEST_F(ScreenLayerTest, TheClockNeverMovesBack) {
    program.start("A");
    // A tick whose handler waits in a message box while the clock runs on.
    bool nested = false;
    a().on("Timer2", EventKind::Timer, [&](const EventArgs&) {
        if (nested) return;
        nested = true;
        program.advance(10000);
    });
    program.advance(1000);
    EXPECT_EQ(program.now(), 10300);
}

TEST_F(ScreenLayerTest, TimersFireInOrderAsTheClockMoves) {
    std::vector<std::string> ticks;
    for (const char* t : {"Timer1", "Timer2", "Timer3"}) {
        a().on(t, EventKind::Timer, [&, t](const EventArgs&) {
            ticks.push_back(std::string(t) + "@" + std::to_string(program.now()));
        });
    }
    program.start("A");
    program.advance(299);
    EXPECT_TRUE(ticks.empty());
    program.advance(901);  // to 1200
    EXPECT_EQ(ticks, (std::vector<std::string>{"Timer2@300", "Timer1@500", "Timer2@600",
                                               "Timer2@900", "Timer1@1000", "Timer2@1200"}));
    EXPECT_EQ(program.now(), 1200);
}

TEST_F(ScreenLayerTest, TicksDueTogetherGoByRegistrationThenDesignOrder) {
    std::vector<std::string> ticks;
    auto record = [&](const char* what) {
        return [&ticks, what, this](const EventArgs&) {
            ticks.push_back(std::string(what) + "@" + std::to_string(program.now()));
        };
    };
    b().on("Timer1", EventKind::Timer, record("B.Timer1"));
    a().on("Timer1", EventKind::Timer, record("A.Timer1"));
    a().on("Timer2", EventKind::Timer, record("A.Timer2"));
    b().Show();  // B exists and loads before A, but was registered after it
    program.start("A");
    program.advance(1500);
    EXPECT_EQ(ticks, (std::vector<std::string>{"A.Timer2@300", "A.Timer1@500", "A.Timer2@600",
                                               "A.Timer2@900", "A.Timer1@1000", "B.Timer1@1000",
                                               "A.Timer2@1200", "A.Timer1@1500", "A.Timer2@1500"}));
}

TEST_F(ScreenLayerTest, DisabledTimersDoNotFireAndReEnablingRestartsTheInterval) {
    std::vector<std::int64_t> ticks;
    a().on("Timer1", EventKind::Timer, [&](const EventArgs&) { ticks.push_back(program.now()); });
    program.start("A");
    a().ctl("Timer2").setEnabled(false);
    program.advance(400);
    a().ctl("Timer1").setEnabled(false);
    program.advance(1000);  // to 1400
    EXPECT_TRUE(ticks.empty());
    a().ctl("Timer1").setEnabled(true);
    program.advance(1000);  // to 2400
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1900, 2400}));
    // Enabling a running timer does not restart it.
    a().ctl("Timer1").setEnabled(true);
    program.advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1900, 2400, 2900, 3400}));
}

TEST_F(ScreenLayerTest, TimersOfScreensThatAreNotLoadedDoNotFire) {
    int ticks = 0;
    b().on("Timer1", EventKind::Timer, [&](const EventArgs&) { ++ticks; });
    program.start("A");
    b().Show();
    program.advance(1000);
    EXPECT_EQ(ticks, 1);
    b().Unload();
    program.advance(5000);
    EXPECT_EQ(ticks, 1);
    b().Hide();  // reloaded at 6000: the interval counts from the load
    program.advance(999);
    EXPECT_EQ(ticks, 1);
    program.advance(1);
    EXPECT_EQ(ticks, 2) << "hidden screens' timers run";
}

TEST_F(ScreenLayerTest, ATimerThatEndsTheProgramStopsTheClock) {
    a().on("Timer2", EventKind::Timer, [&](const EventArgs&) { a().End(); });
    int ticks1 = 0;
    a().on("Timer1", EventKind::Timer, [&](const EventArgs&) { ++ticks1; });
    program.start("A");
    program.advance(10000);
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(ticks1, 0);
    EXPECT_EQ(program.now(), 300);
}

TEST_F(ScreenLayerTest, MouseDownPassesItsArguments) {
    EventArgs seen;
    a().on("Text1", EventKind::MouseDown, [&](const EventArgs& e) { seen = e; });
    program.start("A");
    ASSERT_TRUE(program.mouseDown("A", "Text1", -1, 2, 1, 120.5, 30));
    EXPECT_EQ(seen.button, 2);
    EXPECT_EQ(seen.shift, 1);
    EXPECT_DOUBLE_EQ(seen.x, 120.5);
    EXPECT_DOUBLE_EQ(seen.y, 30);
    EXPECT_EQ(seen.index, -1);
    EXPECT_FALSE(program.mouseDown("A", "Text2", -1, 2, 0, 0, 0)) << "a disabled box gets no mouse";
}

TEST_F(ScreenLayerTest, SetFocusAndLearnerFocus) {
    program.start("A");
    a().ctl("Text1").setFocus();
    EXPECT_EQ(a().focusKey(), "Text1");
    a().ctl("Text2").setFocus();  // disabled: the focus stays
    EXPECT_EQ(a().focusKey(), "Text1");
    program.click("A", "Command1");
    EXPECT_EQ(a().focusKey(), "Command1");
    program.click("A", "Label1");  // a label takes no focus
    EXPECT_EQ(a().focusKey(), "Command1");
    // Tab order: explicit indexes first, then design order; disabled boxes skipped.
    const auto order = a().tabOrder();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "Text1");
    EXPECT_EQ(order[1], "Command1");
    EXPECT_EQ(std::count(order.begin(), order.end(), "Text2"), 0);
}

TEST_F(ScreenLayerTest, ControlsInsideAHiddenOrDisabledFrameAreOutOfReach) {
    int clicks = 0;
    a().onIndexedClick("Option2", [&](int) { ++clicks; });
    program.start("A");
    a().ctl("Frame1").setVisible(false);
    EXPECT_FALSE(program.click("A", "Option2", 1));
    a().ctl("Frame1").setVisible(true);
    a().ctl("Frame1").setEnabled(false);
    EXPECT_FALSE(program.click("A", "Option2", 1));
    a().ctl("Option2", 1).setFocus();
    EXPECT_NE(a().focusKey(), "Option2(1)") << "code cannot focus it either";
    const auto order = a().tabOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), "Option2(1)"), 0);
    a().ctl("Frame1").setEnabled(true);
    EXPECT_TRUE(program.click("A", "Option2", 1));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenLayerTest, LearnerActionsNeedAVisibleScreenAndAUsableControl) {
    int clicks = 0;
    a().onClick("Command1", [&] { ++clicks; });
    b().onClick("Command1", [&] { ++clicks; });
    program.start("A");
    EXPECT_FALSE(program.click("B", "Command1")) << "not loaded";
    b().Hide();
    EXPECT_FALSE(program.click("B", "Command1")) << "hidden";
    a().ctl("Command1").setEnabled(false);
    EXPECT_FALSE(program.click("A", "Command1"));
    a().ctl("Command1").setEnabled(true);
    a().ctl("Command1").setVisible(false);
    EXPECT_FALSE(program.click("A", "Command1"));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(program.pick("A", "Combo1", -1, 5)) << "no such item";
    EXPECT_FALSE(program.type("A", "Command2", 0, "x")) << "not a text box";
}

// ------------------------------------------------------------------ platform

TEST_F(ScreenLayerTest, PopupMenuIsRecorded) {
    program.start("A");
    a().PopupMenu("popmenu");
    ASSERT_EQ(platform.popups.size(), 1u);
    EXPECT_EQ(platform.popups[0].screen, "A");
    EXPECT_EQ(platform.popups[0].menu, "popmenu");
    EXPECT_EQ(platform.popups[0].firstItem, "内容不可复制");
}

TEST_F(ScreenLayerTest, MessageBoxesAnswerFromTheQueueAndKeepTheirTitles) {
    program.start("A");
    platform.queueAnswer(msgbox::Cancel);
    EXPECT_EQ(a().MsgBox("确认要交卷吗？", msgbox::OkCancelQuestion, ""), msgbox::Cancel);
    EXPECT_EQ(a().MsgBox("已经是第一题了！", msgbox::OkOnly, "提示"), msgbox::Ok)
        << "OK once the queue is empty";
    EXPECT_EQ(a().MsgBox("plain"), msgbox::Ok);
    ASSERT_EQ(platform.messageBoxes.size(), 3u);
    EXPECT_EQ(platform.messageBoxes[0].flags, 33);
    EXPECT_EQ(platform.messageBoxes[0].title, std::optional<std::string>(""));
    EXPECT_EQ(platform.messageBoxes[0].answer, msgbox::Cancel);
    EXPECT_EQ(platform.messageBoxes[1].title, std::optional<std::string>("提示"));
    EXPECT_EQ(platform.messageBoxes[2].title, std::nullopt);
    EXPECT_EQ(platform.messageBoxes[2].prompt, "plain");
}

TEST_F(ScreenLayerTest, ABoxLeftOpenLetsTheClockRunNestedInItsHandler) {
    std::vector<std::string> log;
    a().on("Timer1", EventKind::Timer,
           [&](const EventArgs&) { log.push_back("tick@" + std::to_string(program.now())); });
    a().onClick("Command1", [&] {
        log.push_back("asks@" + std::to_string(program.now()));
        const int pressed = a().MsgBox("确认要交卷吗？", msgbox::OkCancelQuestion, "");
        log.push_back("answer " + std::to_string(pressed) + "@" + std::to_string(program.now()));
    });
    program.start("A");
    a().ctl("Timer2").setEnabled(false);
    platform.letClockRun(program);
    platform.queueAnswer(msgbox::Cancel, 1200);
    ASSERT_TRUE(program.click("A", "Command1"));
    EXPECT_EQ(log, (Log{"asks@0", "tick@500", "tick@1000", "answer 2@1200"}));
    EXPECT_EQ(platform.messageBoxes.at(0).openMs, 1200);
    // The next wait goes on from where the box left the clock.
    program.advance(300);
    EXPECT_EQ(program.now(), 1500);
    EXPECT_EQ(log.back(), "tick@1500");
}

TEST_F(ScreenLayerTest, ATickThatEndsTheProgramWhileABoxIsOpenStopsTheWaitingHandler) {
    bool after = false;
    a().on("Timer2", EventKind::Timer, [&](const EventArgs&) { a().End(); });
    a().onClick("Command1", [&] {
        a().MsgBox("prompt");
        after = true;
    });
    program.start("A");
    platform.letClockRun(program);
    platform.queueAnswer(msgbox::Ok, 5000);
    EXPECT_TRUE(program.click("A", "Command1"));
    EXPECT_TRUE(program.ended());
    EXPECT_FALSE(after);
    EXPECT_EQ(program.now(), 300);
}

TEST_F(ScreenLayerTest, ObserversHearEachHandlerAsItRuns) {
    struct Runs : ScreenObserver {
        void handlerRunning(Screen& s, const Control& c, EventKind kind) override {
            heard.push_back(s.name() + "." + c.key() +
                            (kind == EventKind::Click ? " Click" : " other"));
        }
        Log heard;
    } runs;
    a().onIndexedClick("Command2", [](int) {});
    program.addObserver(&runs);
    program.start("A");
    ASSERT_TRUE(program.click("A", "Command2", 1));
    ASSERT_TRUE(program.click("A", "Command1"));  // no handler: nothing heard
    program.removeObserver(&runs);
    EXPECT_EQ(runs.heard, Log{"A.Command2(1) Click"});
    const auto handled = a().handledEvents();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].first, "Command2");
}

TEST_F(ScreenLayerTest, ShellCallsAreRecordedWithTheirOwner) {
    program.start("A");
    a().ShellOpen(nullptr, "https://example.com/", shellshow::Maximized);
    a().ShellOpen(&a(), "mailto:x@example.com", shellshow::Hidden);
    ASSERT_EQ(platform.shellCalls.size(), 2u);
    EXPECT_EQ(platform.shellCalls[0].owner, "");
    EXPECT_EQ(platform.shellCalls[0].showCommand, 3);
    EXPECT_EQ(platform.shellCalls[1].owner, "A");
    EXPECT_EQ(platform.shellCalls[1].target, "mailto:x@example.com");
}

TEST_F(ScreenLayerTest, TopmostHoldsThroughHideAndIsSetAgainAfterEachReload) {
    b().loadStep = [](TestScreen& s) { s.SetTopmost(); };
    program.start("A");
    b().Hide();
    EXPECT_TRUE(b().topmost()) << "set while still hidden";
    b().Show();
    b().Hide();
    EXPECT_TRUE(b().topmost());
    b().Unload();
    EXPECT_FALSE(b().topmost());
    b().Show();
    EXPECT_TRUE(b().topmost());
    EXPECT_EQ(platform.topmostCalls, (std::vector<std::string>{"B", "B"}));
}

TEST_F(ScreenLayerTest, WindowHandleIsStableWhileLoadedAndNewAfterAReload) {
    program.start("A");
    const auto first = b().hWnd();
    EXPECT_NE(first, 0);
    EXPECT_EQ(b().hWnd(), first);
    EXPECT_NE(a().hWnd(), first);
    b().Unload();
    EXPECT_NE(b().hWnd(), first);
}

}  // namespace
}  // namespace exam
