// The program's topmost windows as a window manager stacks them, read back
// from the manager's own list (_NET_CLIENT_LIST_STACKING), not from the
// raises the program asks for: another program's always-on-top window stays
// above them, among them the learner's order holds, and they stay above the
// program's other windows whatever closes. Runs on X11 under a window
// manager (tests/desktop/under_window_manager.sh starts one) and clicks
// with xdotool, as a learner's mouse would.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "real_program.h"

using zk::desktop::ScreenWindow;
using zk::testing::settle;

namespace {

// ---------------------------------------------------------------- the window manager's view

xcb_connection_t* x11() {
    auto* app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return app ? app->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = x11();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

// A property of 32-bit values (windows, atoms) of `window`.
std::vector<uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type) {
    xcb_connection_t* c = x11();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(property), type, 0, 4096), nullptr);
    std::vector<uint32_t> result;
    if (reply && reply->format == 32) {
        const auto* begin = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        result.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root; }

// The managed windows from the bottom of the stack to its top.
std::vector<uint32_t> stacking() {
    return values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

// How high `window` stands: its place in the stack, -1 when not in it.
int height(xcb_window_t window) {
    const auto stack = stacking();
    const auto at = std::find(stack.begin(), stack.end(), window);
    return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
}

xcb_window_t id(const QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }

// Waits until the window manager stacks `upper` above `lower`.
bool becomesAbove(xcb_window_t upper, xcb_window_t lower) {
    return QTest::qWaitFor(
        [&] {
            const int u = height(upper);
            const int l = height(lower);
            return u >= 0 && l >= 0 && u > l;
        },
        5000);
}

// Gives the program and the window manager the time to answer whatever a
// click set off; a raise the program asks for lands well within it.
void letEverythingAnswer() {
    settle();
    QTest::qWait(700);
    settle();
}

// ---------------------------------------------------------------- a learner's mouse

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A click on the window's own background, where no control would take it
// as a click of its own, as a learner clicks into a window to bring it up.
void clickInto(ScreenWindow* w) {
    ASSERT_NE(w, nullptr);
    QPoint blank(-1, -1);
    for (int y = 4; y < w->height() && blank.x() < 0; y += 6) {
        for (int x = 4; x < w->width(); x += 6) {
            if (!w->childAt(x, y)) {
                blank = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(blank.x(), 0) << w->objectName().toStdString() << " has no bare background";
    const QPoint at = w->mapToGlobal(blank);
    ASSERT_TRUE(xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000))
        << w->objectName().toStdString() << " did not take the focus from the click";
    letEverythingAnswer();
}

// ---------------------------------------------------------------- the program

struct Desk : zk::testing::RealProgram {
    ScreenWindow* shown(const char* screen) {
        ScreenWindow* w = frontEnd.window(screen);
        const bool mapped =
            w && QTest::qWaitFor([&] { return w->isVisible() && height(id(w)) >= 0; }, 5000);
        EXPECT_TRUE(mapped) << screen << " is not on the screen";
        return mapped ? w : nullptr;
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
};

// Another program's window, kept above by the window manager at the user's
// request (as `wmctrl -b add,above` does it).
struct OtherProgramAbove {
    QProcess process;
    xcb_window_t window = 0;
    OtherProgramAbove() {
        process.start(QStringLiteral("xmessage"),
                      {"-name", "zk-other-program", "-geometry", "+0+0", "kept above"});
        const bool up = QTest::qWaitFor(
            [this] {
                for (uint32_t w : stacking()) {
                    if (isOther(w)) window = w;
                }
                return window != 0;
            },
            5000);
        if (up) {
            QProcess::execute(QStringLiteral("wmctrl"),
                              {"-i", "-r", QString::number(window), "-b", "add,above"});
        }
    }
    // The window manager keeps it above: its state says so.
    bool keptAbove() const {
        return QTest::qWaitFor(
            [this] {
                const auto state = values(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
                return std::ranges::find(state, atom("_NET_WM_STATE_ABOVE")) != state.end();
            },
            5000);
    }
    ~OtherProgramAbove() {
        process.kill();
        process.waitForFinished();
    }
    // Its instance name, the first of the two strings of WM_CLASS.
    static bool isOther(xcb_window_t w) {
        xcb_connection_t* c = x11();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        std::string names;
        if (reply) {
            names.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return names.c_str() == std::string("zk-other-program");
    }
};

}  // namespace

TEST(Stacking, AnotherProgramsWindowKeptAboveStaysAboveAfterAClickIntoTheProgram) {
    Desk desk;
    desk.openDrillAnalysis();
    ScreenWindow* drill = desk.shown("Form6");
    ScreenWindow* analysis = desk.shown("Form9");
    ASSERT_TRUE(drill && analysis);

    OtherProgramAbove other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";
    ASSERT_TRUE(other.keptAbove()) << "wmctrl did not keep xmessage above";
    ASSERT_TRUE(becomesAbove(other.window, id(analysis)));

    clickInto(drill);
    EXPECT_GT(height(other.window), height(id(analysis)))
        << "习题评析 was raised over the other program's window kept above";
    EXPECT_GT(height(id(analysis)), height(id(drill)));
}

TEST(Stacking, TheLearnersOrderAmongTopmostWindowsSurvivesAClickIntoThePaper) {
    Desk desk;
    desk.program.start(catalog::StartScreen);
    desk.program.click("Form1", "Command4");
    desk.program.click("Form21", "Command4");  // training mode
    desk.program.click("Form10", "Command2");
    desk.press("Form28", "Command2");  // 评析
    desk.press("Form49", "Command2");  // the analysis window
    ScreenWindow* paper = desk.shown("Form28");
    ScreenWindow* countdown = desk.shown("Form20");
    ScreenWindow* analysis = desk.shown("Form9");
    ASSERT_TRUE(paper && countdown && analysis);

    // The learner brings the countdown up over the analysis window.
    clickInto(countdown);
    ASSERT_TRUE(becomesAbove(id(countdown), id(analysis)));

    clickInto(paper);
    EXPECT_GT(height(id(countdown)), height(id(analysis)))
        << "the countdown fell back under 习题评析";
    EXPECT_GT(height(id(analysis)), height(id(paper)));
}

TEST(Stacking, TheAnalysisWindowStaysAboveChapterStudyAfterTheDrillsTitleBarClose) {
    for (const char* learnerIn : {"Form6", "Form9"}) {
        Desk desk;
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
        letEverythingAnswer();
        ScreenWindow* chapter = desk.shown("Form2");
        ScreenWindow* analysis = desk.shown("Form9");
        ASSERT_TRUE(chapter && analysis);
        EXPECT_GT(height(id(analysis)), height(id(chapter)))
            << "习题评析 under chapter study, the learner in " << learnerIn;
    }
}
