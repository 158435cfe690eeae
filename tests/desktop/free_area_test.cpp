// The examination road walked by the learner's mouse under a real window
// manager: the countdown the program places itself by the paper must be
// within reach, inside the area the desktop leaves free for windows (never
// under a panel), follow the paper wherever it goes, and the paper, when
// the program gives it its size, must fit that area too. Runs on X11 under
// every desktop (tests/desktop/under_window_manager.sh).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <string>

#include "catalog/catalog.h"
#include "other_program.h"
#include "real_program.h"
#include "window_manager_view.h"

using zk::desktop::ScreenWindow;
using namespace zk::testing;

namespace {

// The area the desktop leaves free for windows, in the screen's pixels:
// what it tells X clients (_NET_WORKAREA), less a panel it draws over the
// screen's top without telling them (tools/desktop.py says so in
// ZK_PANEL_TOP).
QRect freeArea() {
    xcb_get_geometry_reply_t* screen =
        xcb_get_geometry_reply(x11(), xcb_get_geometry(x11(), root()), nullptr);
    QRect area = screen ? QRect(0, 0, screen->width, screen->height) : QRect();
    std::free(screen);
    const auto work = values(root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (work.size() >= 4) {
        area &= QRect(int(work[0]), int(work[1]), int(work[2]), int(work[3]));
    }
    area.setTop(std::max(area.top(), qEnvironmentVariableIntValue("ZK_PANEL_TOP")));
    return area;
}

// Weston's manager for XWayland puts a window kept above another where it
// likes, whatever the program asks.
bool managerPlacesDialogs() { return windowManagerName() == "Weston WM"; }

std::string text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// How far apart two rectangles' edges are at most, in pixels.
int apart(const QRect& a, const QRect& b) {
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

// A message box stands centred on the free area, within a few pixels, its
// frame as the window manager says it drew it round the box; where the
// window manager places it itself, inside the free area.
void expectCentred(const QWidget& box, const std::string& what) {
    const QRect free = freeArea();
    const QRect client = rectOnScreen(box);
    const QRect frame = frameOnScreen(box);
    if (managerPlacesDialogs()) {
        EXPECT_TRUE(free.contains(client))
            << what << " " << text(client) << " is not inside the free area " << text(free);
        return;
    }
    const QPoint off =
        (frame.topLeft() + frame.bottomRight()) - (free.topLeft() + free.bottomRight());
    EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 2 * 3)
        << what << " " << text(frame) << " is not centred on the free area " << text(free)
        << ": its middle is " << off.x() / 2.0 << "," << off.y() / 2.0 << " off";
}

// The countdown is inside the free area, and over the paper, which it
// belongs to.
void expectWithinReach(ScreenWindow* paper, ScreenWindow* countdown, const std::string& when) {
    const QRect free = freeArea();
    const QRect strip = rectOnScreen(*countdown);
    EXPECT_TRUE(free.contains(strip))
        << "the countdown " << text(strip) << " is not inside the free area " << text(free) << ", "
        << when;
    const QRect page = rectOnScreen(*paper);
    EXPECT_TRUE(strip.left() >= page.left() && strip.right() <= page.right())
        << "the countdown " << text(strip) << " is not over the paper " << text(page) << ", "
        << when;
    // Shown over the paper is not enough: a compositor shows what it likes
    // on top, while XWayland sends a click to the X window on top.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return onTopAt(*countdown, countdown->rect().center()); }, 5000))
        << "the countdown is not on top on the X server, " << when;
}

struct Road : RealProgram {
    ScreenWindow* shown(const char* screen) {
        return shownByManager(frontEnd.window(screen), screen);
    }
    // 确定 on the mode selection and on the paper selection: the paper and
    // its countdown.
    void toPaper() {
        clickOn(shown("Form21"), "Command4");
        clickOn(shown("Form10"), "Command2");
    }
    // From the start, by 进入系统, to the paper in training mode, once the
    // paper and its countdown are shown.
    void startToPaper() {
        program.start(catalog::StartScreen);
        clickOn(shown("Form1"), "Command4");
        toPaper();
        paper = shown("Form28");
        countdown = shown("Form20");
    }
    ScreenWindow* paper = nullptr;
    ScreenWindow* countdown = nullptr;
};

// Once the window has come to rest: where it stands and its size have not
// changed for a second. The window manager and the program may each move or
// size it again once the other has answered.
void settledOnScreen(const QWidget& w) {
    QRect last = rectOnScreen(w);
    QElapsedTimer still;
    still.start();
    const bool settled = QTest::qWaitFor(
        [&] {
            if (const QRect now = rectOnScreen(w); now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 1000;
        },
        10000);
    ASSERT_TRUE(settled) << "the window did not come to rest";
    letEverythingAnswer();
}

// A message box once the window manager shows it in its place: where it
// keeps no stacking list (Weston's makes a frame at the screen's corner and
// moves it once the window has drawn itself), once it has moved it; a
// window manager may frame and place a box in steps.
void settledBox(const QMessageBox& box) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return managed(id(&box)) &&
                   (supported("_NET_CLIENT_LIST_STACKING") || !frameCorner(id(&box)).isNull());
        },
        5000))
        << "the question is not on the screen";
    settledOnScreen(box);
}

// The paper moved `by` pixels: its title bar dragged by the learner's mouse
// from near its left end (the countdown covers its middle), or where the
// desktop draws no title bar, moved as a pager asks the window manager.
void moveWindow(const QWidget& w, QPoint by) {
    const QRect r = rectOnScreen(w);
    const auto moved = [&] {
        return QTest::qWaitFor([&] { return rectOnScreen(w).topLeft() != r.topLeft(); }, 1000);
    };
    const QPoint from(r.left() + r.width() / 6, r.top() - 8);
    if (from.y() >= 0) {
        // Pressed only once the program's display has the pointer there:
        // through XWayland it may still stand where it clicked last.
        ASSERT_TRUE(pointToFrame(from)) << "the pointer did not come to the title bar";
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        for (int step = 1; step <= 5; ++step) {
            const QPoint at = from + by * step / 5;
            ASSERT_TRUE(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
            QTest::qWait(50);
        }
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        if (moved()) return;
    }
    const QPoint to = r.topLeft() + by;
    QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-r", QString::number(id(&w)), "-e",
                                                 QString("0,%1,%2,-1,-1").arg(to.x()).arg(to.y())});
    ASSERT_TRUE(moved()) << "the paper could not be moved";
}

}  // namespace

TEST(FreeArea, TheCountdownIsWithinReachOnEveryRoadToThePaper) {
    Road road;
    road.program.start(catalog::StartScreen);
    clickOn(road.shown("Form1"), "Command4");  // 进入系统
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("training paper " + std::to_string(round));
        road.toPaper();
        ScreenWindow* paper = road.shown("Form28");
        ScreenWindow* countdown = road.shown("Form20");
        ASSERT_TRUE(paper && countdown);
        expectWithinReach(paper, countdown, "the paper just opened");
        clickOn(countdown, "Label1");  // 退出
        ASSERT_TRUE(QTest::qWaitFor([&] { return road.program.screen("Form10").visible(); }, 5000))
            << "退出 did not lead back to the paper selection";
        clickOn(road.shown("Form10"), "Command1");  // 返回
    }

    // In examination mode, "交卷" and its question, answered by the mouse.
    clickOn(road.shown("Form21"), "Option1(1)");
    road.toPaper();
    ScreenWindow* countdown = road.shown("Form20");
    ASSERT_NE(countdown, nullptr);
    expectWithinReach(road.shown("Form28"), countdown, "in examination mode");
    // The question comes up inside the click's own handling: answered
    // from there, by the mouse, once the window manager shows it.
    bool answered = false;
    whenMessageBoxOpens([&](QMessageBox& box) {
        // Whatever goes wrong, the question is answered: the click that
        // asked it waits for that.
        struct Answer {
            QMessageBox& box;
            ~Answer() {
                if (box.isVisible()) box.done(QMessageBox::Cancel);
            }
        } last{box};
        ASSERT_NO_FATAL_FAILURE(settledBox(box));
        expectCentred(box, "the question of 交卷");
        clickWidget(box.button(QMessageBox::Ok), "确定");
        answered = true;
    });
    clickOn(countdown, "Label1");  // 交卷
    EXPECT_TRUE(answered) << "交卷 asked nothing";
    EXPECT_NE(road.shown("Form22"), nullptr) << "no result after 交卷";
}

// A notice that comes while the learner is in another program (time up)
// has no window of the program's to stand over: it stands centred all the
// same, in a frame as wide as the program's other windows' frames.
TEST(FreeArea, ANoticeAskedFromNoWindowStandsCentredOnTheFreeArea) {
    // Weston's manager for XWayland lists no windows to find the other
    // program by, and places boxes itself.
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW");
    Road road;
    road.startToPaper();
    ASSERT_TRUE(road.paper);
    settledOnScreen(*road.paper);
    OtherProgram other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";
    other.bringToFront();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return other.focused() && !QApplication::activeWindow(); }, 5000))
        << "the other program did not take the focus";
    bool asked = false;
    whenMessageBoxOpens([&](QMessageBox& box) {
        asked = true;
        struct Answer {
            QMessageBox& box;
            ~Answer() { box.done(QMessageBox::Ok); }
        } last{box};
        ASSERT_NO_FATAL_FAILURE(settledBox(box));
        expectCentred(box, "the notice asked from no window");
    });
    road.program.screen("Form28").MsgBox("时间已到，考试结束！", 64);
    EXPECT_TRUE(asked) << "no notice came up";
}

// The paper restored by the learner's click on the window manager's own
// maximise button, and maximised again by the next, three times over:
// restored, its frame stands whole inside the free area with the countdown
// over it; maximised, its frame fills the free area.
TEST(FreeArea, ThePaperRestoredAndMaximisedByItsFrameButtonKeepsToTheFreeArea) {
    Road road;
    road.startToPaper();
    ScreenWindow* paper = road.paper;
    ScreenWindow* countdown = road.countdown;
    ASSERT_TRUE(paper && countdown);
    settledOnScreen(*paper);
    const QRect free = freeArea();
    const QRect maximised = frameOnScreen(*paper);
    ASSERT_LE(apart(maximised, free), 3)
        << "the paper " << text(maximised) << " is not shown maximised in the free area "
        << text(free);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(clickFrameMaximiseButton(*paper));
        settledOnScreen(*paper);
        const QRect restored = frameOnScreen(*paper);
        // Said so on the X server, where the window manager's next click
        // looks (Weston's leaves that to the program): made to fit a small
        // screen, the restored frame may be the maximised one.
        EXPECT_FALSE(hasState(id(paper), "_NET_WM_STATE_MAXIMIZED_VERT") ||
                     hasState(id(paper), "_NET_WM_STATE_MAXIMIZED_HORZ"))
            << "the restored paper still reads maximised";
        EXPECT_TRUE(free.contains(restored)) << "the restored paper " << text(restored)
                                             << " runs out of the free area " << text(free);
        expectWithinReach(paper, countdown, "the paper restored");

        ASSERT_NO_FATAL_FAILURE(clickFrameMaximiseButton(*paper));
        settledOnScreen(*paper);
        const QRect filled = frameOnScreen(*paper);
        ASSERT_LE(apart(filled, free), 3) << "the paper maximised again " << text(filled)
                                          << " does not fill the free area " << text(free);
        expectWithinReach(paper, countdown, "the paper maximised again");
    }
}

TEST(FreeArea, TheCountdownFollowsThePaperRestoredAndMoved) {
    Road road;
    road.startToPaper();
    ScreenWindow* paper = road.paper;
    ScreenWindow* countdown = road.countdown;
    ASSERT_TRUE(paper && countdown);

    // Restored by its frame's button: it fits the free area, the countdown
    // still over it.
    settledOnScreen(*paper);
    ASSERT_NO_FATAL_FAILURE(clickFrameMaximiseButton(*paper));
    settledOnScreen(*paper);
    const QRect free = freeArea();
    EXPECT_TRUE(free.contains(frameOnScreen(*paper)))
        << "the restored paper " << text(frameOnScreen(*paper)) << " runs out of the free area "
        << text(free);
    expectWithinReach(paper, countdown, "the paper restored");

    // Dragged by its title bar: the countdown goes with it.
    const QRect stripBefore = rectOnScreen(*countdown);
    const QRect pageBefore = rectOnScreen(*paper);
    const QPoint apart = stripBefore.topLeft() - pageBefore.topLeft();
    moveWindow(*paper, QPoint(-60, 40));
    letEverythingAnswer();
    QPoint now;
    const bool followed = QTest::qWaitFor(
        [&] {
            now = rectOnScreen(*countdown).topLeft() - rectOnScreen(*paper).topLeft();
            return (now - apart).manhattanLength() <= 2;
        },
        3000);
    EXPECT_TRUE(followed) << "the countdown stood " << apart.x() << "," << apart.y()
                          << " from the paper, and " << now.x() << "," << now.y()
                          << " once the paper was dragged (countdown " << text(stripBefore)
                          << " then " << text(rectOnScreen(*countdown)) << ", paper "
                          << text(pageBefore) << " then " << text(rectOnScreen(*paper)) << ")";
    expectWithinReach(paper, countdown, "the paper dragged");
}
