// The program's windows as a window manager stacks them, read back from the
// manager's own list (_NET_CLIENT_LIST_STACKING), not from the raises the
// program asks for: another program's always-on-top window stays above the
// program's topmost windows, among them the learner's order holds, they
// stay above the program's other windows whatever closes, and the
// countdown stays out of the taskbar each time it is shown. Runs on X11
// under a window manager (tests/desktop/under_window_manager.sh starts
// one) and clicks with xdotool, as a learner's mouse would: on the display
// named in ZK_INPUT_DISPLAY where the desktop takes its input elsewhere
// (a nested compositor's window).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog.h"
#include "other_program.h"
#include "real_program.h"
#include "window_manager_view.h"

using zk::desktop::ScreenWindow;
using namespace zk::testing;

namespace {

// ---------------------------------------------------------------- the program

struct ProgramDesk : zk::testing::RealProgram {
    // The window, once the window manager shows it and the program has
    // drawn it.
    ScreenWindow* shown(const char* screen) {
        return shownByManager(frontEnd.window(screen), screen);
    }
    // A click on the button, through the front end.
    void press(const char* screen, const char* key) {
        ScreenWindow* w = frontEnd.window(screen);
        auto* button = w ? qobject_cast<QAbstractButton*>(w->controlWidget(key)) : nullptr;
        ASSERT_NE(button, nullptr) << screen << "." << key;
        button->click();
        settle();
    }
    // Practice: chapter study's first section, its single-choice drill and
    // the drill's analysis window.
    void openDrillAnalysis() {
        program.start(catalog::PracticeStartScreen);
        press("Form59", "Command1");  // 同步训练
        press("Form2", "Command1");   // 本章节同步习题训练
        if (program.screen("Form58").visible()) press("Form58", "Command1");
        press("Form6", "Command1");  // 分析
    }
    // Training mode: the first paper, the choice parts handed in, and the
    // analysis window opened from their result.
    void openTrainingAnalysis() {
        program.start(catalog::StartScreen);
        program.click("Form1", "Command4");
        program.click("Form21", "Command4");  // training mode
        program.click("Form10", "Command2");
        press("Form28", "Command2");  // 评析
        press("Form49", "Command2");  // 试题分析
    }
};

}  // namespace

TEST(Stacking, AnotherProgramsWindowKeptAboveStaysAboveAfterAClickIntoTheProgram) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_ACTIVE_WINDOW");
    ProgramDesk desk;
    desk.openDrillAnalysis();
    ScreenWindow* drill = desk.shown("Form6");
    ScreenWindow* analysis = desk.shown("Form9");
    ASSERT_TRUE(drill && analysis);

    OtherProgram other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";
    ASSERT_TRUE(other.keepAbove()) << "xmessage is not kept above, in front";
    EXPECT_TRUE(becomesAbove(other.window, id(analysis)))
        << "习题评析 stands over the other program's window kept above";

    clickInto(drill);
    EXPECT_TRUE(stackedAbove(other.window, id(analysis)))
        << "习题评析 was raised over the other program's window kept above";
    EXPECT_TRUE(stackedAbove(id(analysis), id(drill))) << "习题评析 fell under the drill";
}

TEST(Stacking, TheLearnersOrderAmongTopmostWindowsSurvivesAClickIntoThePaper) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_ACTIVE_WINDOW");
    for (const char* front : {"Form20", "Form9"}) {
        ProgramDesk desk;
        desk.openTrainingAnalysis();
        ScreenWindow* paper = desk.shown("Form28");
        ScreenWindow* countdown = desk.shown("Form20");
        ScreenWindow* analysis = desk.shown("Form9");
        ASSERT_TRUE(paper && countdown && analysis);
        ScreenWindow* upper = front == std::string("Form20") ? countdown : analysis;
        ScreenWindow* lower = upper == countdown ? analysis : countdown;
        const std::string order =
            upper == countdown ? "the countdown over 习题评析" : "习题评析 over the countdown";

        // The learner brings one of the two up over the other.
        clickInto(upper);
        EXPECT_TRUE(becomesAbove(id(upper), id(lower))) << "a click did not bring " << order;

        clickInto(paper);
        EXPECT_TRUE(stackedAbove(id(upper), id(lower)))
            << "a click into the paper did not keep " << order;
        EXPECT_TRUE(stackedAbove(id(lower), id(paper))) << "a topmost window fell under the paper";
    }
}

TEST(Stacking, TheAnalysisWindowStaysAboveChapterStudyAfterTheDrillsTitleBarClose) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_CLOSE_WINDOW");
    for (const char* learnerIn : {"Form6", "Form9"}) {
        ProgramDesk desk;
        desk.openDrillAnalysis();
        ScreenWindow* drill = desk.shown("Form6");
        ASSERT_TRUE(drill && desk.shown("Form9"));
        clickInto(desk.frontEnd.window(learnerIn));

        // The title bar's close, as the window manager sends it.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(id(drill))}),
            0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.program.screen("Form6").loaded(); }, 5000))
            << "the drill did not close from its title bar";
        ScreenWindow* chapter = desk.shown("Form2");
        ScreenWindow* analysis = desk.shown("Form9");
        ASSERT_TRUE(chapter && analysis);
        letEverythingAnswer();
        EXPECT_TRUE(stackedAbove(id(analysis), id(chapter)))
            << "习题评析 under chapter study, the learner in " << learnerIn;
    }
}

TEST(Stacking, TheCountdownStaysOutOfTheTaskbarEachTimeItIsShown) {
    SKIP_UNLESS_SUPPORTED("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                          "_NET_WM_STATE_ABOVE");
    ProgramDesk desk;
    desk.program.start(catalog::StartScreen);
    desk.program.click("Form1", "Command4");
    desk.program.click("Form21", "Command4");  // training mode
    for (int round = 1; round <= 2; ++round) {
        desk.press("Form10", "Command2");  // 确定
        ScreenWindow* countdown = desk.shown("Form20");
        ASSERT_NE(countdown, nullptr);
        for (const char* state :
             {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"}) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return hasState(id(countdown), state); }, 5000))
                << "the countdown shown the " << (round == 1 ? "first" : "second") << " time lacks "
                << state;
        }
        // "退出": back to the paper selection.
        QWidget* leave = countdown->controlWidget("Label1");
        ASSERT_NE(leave, nullptr);
        QTest::mouseClick(leave, Qt::LeftButton, {}, leave->rect().center());
        settle();
        ASSERT_TRUE(desk.program.screen("Form10").visible());
    }
}

TEST(Stacking, AWindowJustShownLeavesTheFocusWhereTheLearnerPutsIt) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW");
    ProgramDesk desk;
    desk.program.start(catalog::PracticeStartScreen);
    ScreenWindow* menu = desk.shown("Form59");
    ASSERT_NE(menu, nullptr);
    OtherProgram other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";

    // "同步训练" shows chapter study; before the program has even seen it
    // on the screen, the learner turns to the other program.
    qobject_cast<QAbstractButton*>(menu->controlWidget("Command1"))->click();
    ScreenWindow* chapter = desk.frontEnd.window("Form2");
    ASSERT_NE(chapter, nullptr);
    bool mapped = false;
    for (int round = 0; round < 500 && !mapped; ++round) {
        mapped = managed(id(chapter));
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(mapped) << "chapter study did not come up";
    other.bringToFront();
    ASSERT_TRUE(other.focusedUntouched()) << "the other program did not take the focus";

    // Now the program sees its window shown, and draws it.
    ASSERT_TRUE(desk.shown("Form2"));
    EXPECT_EQ(activeWindow(), other.window)
        << "chapter study took the focus back from the other program once it was drawn";
}

TEST(Stacking, TheDrillRoadByTheLearnersMouseLeavesTheDesktopRunning) {
    SKIP_UNLESS_SUPPORTED("_NET_CLOSE_WINDOW");
    ProgramDesk desk;
    desk.program.start(catalog::PracticeStartScreen);
    for (int round = 1; round <= 3; ++round) {
        // 同步训练, then 本章节同步习题训练: chapter study gives way to the
        // drill and its notice.
        if (round == 1) clickOn(desk.shown("Form59"), "Command1");
        clickOn(desk.shown("Form2"), "Command1");
        ASSERT_TRUE(windowManagerRuns()) << "the window manager went, round " << round;
        ScreenWindow* drill = desk.shown("Form6");
        ASSERT_NE(drill, nullptr);
        if (desk.program.screen("Form58").visible()) clickOn(desk.shown("Form58"), "Command1");
        // The drill closed by its title bar, back to chapter study.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(id(drill))}),
            0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.program.screen("Form6").loaded(); }, 5000))
            << "the drill did not close from its title bar, round " << round;
        ASSERT_TRUE(desk.shown("Form2"));
        ASSERT_TRUE(windowManagerRuns()) << "the window manager went, round " << round;
    }
}

TEST(Stacking, AWindowShownAgainStandsWhereItStood) {
    ProgramDesk desk;
    desk.program.start(catalog::StartScreen);
    desk.press("Form1", "Command4");
    ScreenWindow* modes = desk.shown("Form21");
    ASSERT_NE(modes, nullptr);
    const QPoint first = onScreen(*modes, {0, 0});
    // "确定", then the paper selection's "返回", three times: the mode
    // selection leaves the screen and comes back.
    for (int round = 1; round <= 3; ++round) {
        desk.press("Form21", "Command4");
        ASSERT_TRUE(desk.shown("Form10"));
        desk.press("Form10", "Command1");
        ASSERT_TRUE(desk.shown("Form21"));
        // A compositing window manager may put the window in its place a
        // frame or two after it shows it.
        QPoint now = first;
        const bool moved = QTest::qWaitFor(
            [&] {
                now = onScreen(*modes, {0, 0});
                return now != first;
            },
            500);
        EXPECT_FALSE(moved) << "shown again the " << round << ". time, it left " << first.x() << ","
                            << first.y() << " for " << now.x() << "," << now.y();
    }
}

// The paper opens with the focus, and the learner clicks into an answer
// box and types: the keys go there, not to the countdown that stands above
// the paper.
TEST(Stacking, KeysTypedIntoThePaperGoThere) {
    ProgramDesk desk;
    desk.program.start(catalog::StartScreen);
    desk.program.click("Form1", "Command4");
    desk.program.click("Form21", "Command4");  // training mode
    desk.press("Form10", "Command2");          // 确定
    ScreenWindow* paper = desk.shown("Form28");
    ASSERT_TRUE(paper && desk.shown("Form20"));
    if (supported("_NET_ACTIVE_WINDOW")) {
        EXPECT_EQ(activeWindow(), id(paper)) << "the paper opened without the focus; countdown "
                                             << id(desk.frontEnd.window("Form20"));
    }
    const auto typed = [](QWidget* w) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
        auto* edit = qobject_cast<QTextEdit*>(w);
        return edit ? edit->toPlainText() : QString();
    };
    QWidget* box = nullptr;
    for (const auto& c : paper->examScreen().controls()) {
        QWidget* w = paper->controlWidget(c.key());
        auto* edit = qobject_cast<QTextEdit*>(w);
        const bool editable = qobject_cast<QLineEdit*>(w) || (edit && !edit->isReadOnly());
        if (editable && w->isVisibleTo(paper) && w->isEnabled() && typed(w).isEmpty()) {
            box = w;
            break;
        }
    }
    ASSERT_NE(box, nullptr) << "no empty answer box on view";
    clickWidget(box, "an answer box");
    ASSERT_TRUE(xdotool({"type", "--delay", "50", "word"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed(box).contains(QStringLiteral("word")); }, 5000))
        << "the answer box holds \"" << typed(box).toStdString() << "\"";
}

// A click on the button by the learner's mouse, unless the window `over`
// stands over it: Weston places a window kept above another at random, and
// the learner would first move it away. Then through the front end.
// Where the window's frame stands on the screen, as the X server has it: the
// root window's child that holds it, which a compositor's frame may make
// larger than what it draws.
QRect frameOnX(const QWidget& w) {
    xcb_connection_t* c = x11();
    xcb_window_t frame = id(&w);
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        if (!tree) break;
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top) break;
        frame = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    const QRect r = g ? QRect(g->x, g->y, g->width, g->height) : QRect();
    std::free(g);
    return r;
}

void clickUnlessCovered(ProgramDesk& desk, ScreenWindow* w, const char* key,
                        const ScreenWindow* over) {
    ASSERT_NE(w, nullptr);
    QWidget* button = w->controlWidget(key);
    ASSERT_NE(button, nullptr);
    // What covers the button may cover only a part of what is drawn round
    // its middle: the learner would move that out of the way first. A
    // frame's border covers it as well as the window it holds.
    const QRect around(onScreen(*button, button->rect().center()) - QPoint(6, 6), QSize(13, 13));
    if (over && over->isVisible() && frameOnX(*over).intersects(around)) {
        desk.press(w->objectName().toStdString().c_str(), key);
    } else {
        clickOn(w, key);
    }
}

// By the learner's mouse, drill after drill: "分析" brings 习题评析 up over
// the drill, and it stays over chapter study once the drill is closed.
TEST(Stacking, TheAnalysisWindowComesUpOverEveryDrill) {
    ProgramDesk desk;
    desk.program.start(catalog::PracticeStartScreen);
    clickOn(desk.shown("Form59"), "Command1");  // 同步训练
    ScreenWindow* analysis = nullptr;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("drill " + std::to_string(round));
        clickUnlessCovered(desk, desk.shown("Form2"), "Command1", analysis);  // 本章节同步习题训练
        ScreenWindow* drill = desk.shown("Form6");
        ASSERT_NE(drill, nullptr);
        // The notice by its title bar: 习题评析 may stand over its button.
        if (desk.program.screen("Form58").visible()) closeByTitleBar(desk.shown("Form58"));
        clickUnlessCovered(desk, drill, "Command1", analysis);  // 分析
        analysis = desk.shown("Form9");
        ASSERT_NE(analysis, nullptr);
        EXPECT_TRUE(becomesAbove(id(analysis), id(drill))) << "习题评析 under the drill";

        closeByTitleBar(drill);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.program.screen("Form6").loaded(); }, 5000))
            << "the drill did not close from its title bar";
        ScreenWindow* chapter = desk.shown("Form2");
        ASSERT_NE(chapter, nullptr);
        EXPECT_TRUE(becomesAbove(id(analysis), id(chapter))) << "习题评析 under chapter study";
    }
}

// The X server's maps and unmaps of the program's windows, by window, as
// they come.
struct MapEvents : QAbstractNativeEventFilter {
    std::map<xcb_window_t, std::string> seen;  // "mu": a map, then an unmap
    MapEvents() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~MapEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MapEvents(const MapEvents&) = delete;
    MapEvents& operator=(const MapEvents&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t") return false;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->event == map->window) seen[map->window] += 'm';
        } else if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY) {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (unmap->event == unmap->window) seen[unmap->window] += 'u';
        }
        return false;
    }
};

TEST(Stacking, AWindowTakenBackAtOnceLeavesTheScreen) {
    SKIP_UNLESS_SUPPORTED("_NET_WM_STATE_ABOVE");
    for (int round = 1; round <= 3; ++round) {
        ProgramDesk desk;
        desk.program.start(catalog::PracticeStartScreen);
        ASSERT_TRUE(desk.shown("Form59"));
        MapEvents events;
        // The notice shown and taken back in two steps of the program, as
        // fast as they come.
        desk.program.screen("Form58").Show();
        ScreenWindow* notice = desk.frontEnd.window("Form58");
        ASSERT_NE(notice, nullptr);
        const xcb_window_t window = id(notice);
        desk.program.screen("Form58").Hide();
        // The program maps it, and takes it back only once the window
        // manager has shown it, which a busy desktop does late: the
        // program's events run meanwhile.
        const std::string& seen = events.seen[window];
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.ends_with('u'); }, 10000))
            << "the notice stayed on the screen, round " << round << "; maps and unmaps: " << seen;
        // Nothing that answers afterwards brings it back.
        const std::string left = seen;
        letEverythingAnswer();
        settle(200);
        EXPECT_EQ(seen, left) << "the notice came back, round " << round;
    }
}
