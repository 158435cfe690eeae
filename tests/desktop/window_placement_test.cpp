// How the front end stands a window among the program's others: title-bar
// buttons from the design's border, above the window the learner was in,
// topmost windows above the others, apart from a window at the same place,
// a borderless strip by the main window's scaled design, and Escape on a
// notice.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "desktop/views/look.h"
#include "placement_desk.h"
#include "raise_recorder.h"
#include "sample_screen.h"

using zk::desktop::ScreenWindow;
using zk::testing::Desk;
using zk::testing::RaiseRecorder;
using zk::testing::settle;

using namespace exam;
using zk::testing::PlacementDesk;
using zk::testing::windowDesign;

// ---------------------------------------------------------------- title-bar buttons

TEST(WindowPlacement, OnlyAWindowThatCanChangeItsSizeOffersMaximise) {
    struct Case {
        WindowBorder border;
        bool maxButton;
        bool maximise;
    };
    const Case cases[] = {
        {WindowBorder::FixedSingle, true, false},  // the design's button does nothing
        {WindowBorder::FixedDialog, true, false}, {WindowBorder::Sizable, true, true},
        {WindowBorder::Sizable, false, false},    {WindowBorder::None, true, false},
    };
    for (const Case& c : cases) {
        PlacementDesk desk;
        ScreenDesign d = windowDesign(c.border);
        d.maxButton = c.maxButton;
        desk.add("W", d);
        desk.program.start("W");
        ScreenWindow* w = desk.window("W");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(bool(w->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximise)
            << int(c.border) << " " << c.maxButton;
        const bool resizable = w->minimumSize() != w->maximumSize();
        EXPECT_EQ(resizable, c.border == WindowBorder::Sizable) << int(c.border);
    }
}

TEST(WindowPlacement, AWindowOfFixedSizeMadeMaximisedTakesTheSizeGivenThenReturnsToItsOwn) {
    // As Qt's own title bar on Wayland makes it, or a compositor's key: the
    // compositor's size follows, which a window that kept its limits could
    // not take (the compositor would end the program).
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        PlacementDesk desk;
        ScreenDesign d = windowDesign(WindowBorder::FixedSingle);
        d.add(button("Command1").at(120, 120, 1200, 375).text("进入"));
        desk.add("W", d);
        desk.program.start("W");
        ScreenWindow* w = desk.window("W");
        ASSERT_NE(w, nullptr);
        const QSize own = w->size();
        const QPoint where = w->pos();
        QSize limitWhenTold;
        QObject::connect(w->windowHandle(), &QWindow::windowStateChanged, w,
                         [&](Qt::WindowState now) {
                             if (now == state) limitWhenTold = w->maximumSize();
                         });
        w->windowHandle()->setWindowStates(state);
        EXPECT_EQ(limitWhenTold, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << int(state);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return w->windowState() == Qt::WindowNoState && w->size() == own &&
                   w->minimumSize() == own && w->maximumSize() == own;
        })) << int(state)
            << ": " << int(w->windowState()) << " " << w->width() << "x" << w->height();
        EXPECT_EQ(w->pos(), where);
    }
}

// ---------------------------------------------------------------- above the active window

TEST(WindowPlacement, AWindowShownOverTheActiveOneIsKeptAboveIt) {
    PlacementDesk desk;
    desk.add("Main", windowDesign(WindowBorder::Sizable));
    desk.add("Result", windowDesign(WindowBorder::FixedSingle, 3000, 3000));
    ScreenWindow* main = desk.showActive("Main");
    ASSERT_NE(main, nullptr);
    desk.program.screen("Result").Show();
    ScreenWindow* result = desk.window("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->owner(), main);
    EXPECT_EQ(desk.transientParentOf("Result"), main->windowHandle());
    // Not a child of it: no modality, and it stands on its own.
    EXPECT_EQ(result->parentWidget(), nullptr);
    EXPECT_FALSE(result->isModal());

    // The window it is kept above goes away: it stays, shown, where it was.
    const QPoint where = result->pos();
    desk.program.screen("Main").Hide();
    EXPECT_TRUE(result->isVisible());
    desk.program.screen("Main").Unload();
    settle();
    EXPECT_EQ(desk.window("Main"), nullptr);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->pos(), where);
    EXPECT_EQ(result->owner(), nullptr);
    EXPECT_EQ(desk.transientParentOf("Result"), nullptr);
    // Shown again later with nothing active: above nothing in particular.
    desk.program.screen("Result").Hide();
    desk.program.screen("Result").Show();
    EXPECT_EQ(desk.transientParentOf("Result"), nullptr);
}

TEST(WindowPlacement, MainWindowsAndStripsStandOnTheirOwn) {
    PlacementDesk desk;
    desk.add("Menu", windowDesign(WindowBorder::FixedSingle));
    ScreenDesign paper = windowDesign(WindowBorder::Sizable);
    paper.maximized = true;
    desk.add("Paper", paper);
    desk.add("Strip", windowDesign(WindowBorder::None, 600, 0));
    desk.showActive("Menu");
    desk.program.screen("Paper").Show();
    desk.program.screen("Strip").Show();
    EXPECT_EQ(desk.window("Paper")->owner(), nullptr);
    EXPECT_EQ(desk.transientParentOf("Paper"), nullptr);
    EXPECT_EQ(desk.window("Strip")->owner(), nullptr);
}

TEST(WindowPlacement, NeverKeptAboveAWindowThatIsKeptAboveIt) {
    PlacementDesk desk;
    desk.add("A", windowDesign(WindowBorder::FixedSingle, 0, 0));
    ScreenDesign b = windowDesign(WindowBorder::FixedSingle, 3000, 3000);
    b.add(button("Command1").at(120, 120, 1200, 375).text("重来"));
    // A shown anew while B, kept above it, is active: a circle would follow.
    desk.add("B", b, [](Screen& s) {
        s.form("A").Hide();
        s.form("A").Show();
    });
    desk.showActive("A");
    desk.program.screen("B").Show();
    ASSERT_EQ(desk.window("B")->owner(), desk.window("A"));
    desk.showActive("B");
    qobject_cast<QAbstractButton*>(desk.window("B")->controlWidget("Command1"))->click();
    EXPECT_EQ(desk.window("A")->owner(), nullptr);
    // A hidden and shown in one action never leaves the screen: B stays
    // above it.
    EXPECT_EQ(desk.window("B")->owner(), desk.window("A"));
}

TEST(WindowPlacement, WindowsShownWhereTheLearnersWindowWentStayAboveItsSuccessor) {
    // The learner's "进入" hides its window and shows a drill and the
    // drill's notice.
    PlacementDesk desk;
    ScreenDesign entry = windowDesign(WindowBorder::FixedSingle);
    entry.add(button("Command1").at(120, 120, 1200, 375).text("进入"));
    desk.add("Entry", entry, [](Screen& s) {
        s.Hide();
        s.form("Drill").Show();
        s.form("Notice").Show();
    });
    desk.add("Drill", windowDesign(WindowBorder::FixedSingle, 1500, 1500));
    desk.add("Notice", windowDesign(WindowBorder::FixedSingle, 2000, 2500));
    ScreenWindow* entryWindow = desk.showActive("Entry");
    ASSERT_NE(entryWindow, nullptr);
    auto* enter = qobject_cast<QAbstractButton*>(entryWindow->controlWidget("Command1"));
    ASSERT_NE(enter, nullptr);
    enter->click();
    ASSERT_NE(desk.window("Drill"), nullptr);
    ASSERT_NE(desk.window("Notice"), nullptr);
    EXPECT_EQ(desk.window("Drill")->owner(), nullptr);
    EXPECT_EQ(desk.window("Notice")->owner(), desk.window("Drill"));
    EXPECT_EQ(desk.transientParentOf("Notice"), desk.window("Drill")->windowHandle());
}

TEST(WindowPlacement, AWindowShownAfterAMessageBoxIsKeptAboveTheLearnersWindow) {
    // "交卷" asks first, then shows the result.
    PlacementDesk desk;
    ScreenDesign paper = windowDesign(WindowBorder::Sizable);
    paper.add(button("Command1").at(120, 120, 1200, 375).text("交卷"));
    desk.add("Paper", paper, [](Screen& s) {
        if (s.MsgBox("确定要交卷吗？", 33) == 1) s.form("Result").Show();
    });
    desk.add("Result", windowDesign(WindowBorder::Sizable, 3060, 3345));
    ScreenWindow* paperWindow = desk.showActive("Paper");
    ASSERT_NE(paperWindow, nullptr);
    zk::testing::whenMessageBoxOpens(
        [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    qobject_cast<QAbstractButton*>(paperWindow->controlWidget("Command1"))->click();
    ASSERT_NE(desk.window("Result"), nullptr);
    EXPECT_EQ(desk.window("Result")->owner(), paperWindow);
}

// ---------------------------------------------------------------- topmost windows

namespace {

// A drill opened from chapter study: "分析" shows the topmost analysis
// window, "返回" and the title bar's close go back to chapter study.
class DrillScreen : public Screen {
 public:
    DrillScreen(Program& program, std::string name, ScreenDesign design)
        : Screen(program, std::move(name), std::move(design)) {
        onClick("Command1", [this] { form("Analysis").Show(); });
        onClick("Command2", [this] { Command2_Click(); });
    }
    void titleBarClose() override { Command2_Click(); }

 private:
    void Command2_Click() {
        Hide();
        Unload();
        form("Chapter").Show();
    }
};

class AnalysisScreen : public Screen {
 public:
    AnalysisScreen(Program& program, std::string name, ScreenDesign design)
        : Screen(program, std::move(name), std::move(design)) {}

 protected:
    void Form_Load() override { SetTopmost(); }
};

struct TopmostDesk : PlacementDesk {
    TopmostDesk() {
        ScreenDesign chapter = windowDesign(WindowBorder::FixedSingle, 0, 0);
        chapter.add(button("Command1").at(120, 120, 1200, 375).text("训练"));
        add("Chapter", chapter, [](Screen& s) {
            s.Hide();
            s.form("Drill").Show();
        });
        ScreenDesign drill = windowDesign(WindowBorder::FixedSingle, 1500, 1500);
        drill.add(button("Command1").at(120, 120, 1200, 375).text("分析"));
        drill.add(button("Command2").at(120, 600, 1200, 375).text("返回"));
        program.registerScreen("Drill", [drill](Program& p, const std::string& n) {
            return std::make_unique<DrillScreen>(p, n, drill);
        });
        const ScreenDesign analysis = windowDesign(WindowBorder::FixedSingle, 3000, 3000);
        program.registerScreen("Analysis", [analysis](Program& p, const std::string& n) {
            return std::make_unique<AnalysisScreen>(p, n, analysis);
        });
    }
    void clickIn(const std::string& screen, const std::string& key) {
        auto* b = qobject_cast<QAbstractButton*>(window(screen)->controlWidget(key));
        ASSERT_NE(b, nullptr) << screen << "." << key;
        b->click();
    }
    // Chapter study, the drill opened from it and the analysis shown.
    void openAnalysis() {
        showActive("Chapter");
        clickIn("Chapter", "Command1");
        showActive("Drill");
        clickIn("Drill", "Command1");
        ASSERT_NE(window("Analysis"), nullptr);
        ASSERT_TRUE(window("Analysis")->topmost());
    }
    // Whether `name` is kept above the topmost analysis window, through
    // the window it stands above or through Qt's relation.
    bool keptAboveAnalysis(const std::string& name) {
        const QWindow* analysis = window("Analysis")->windowHandle();
        for (ScreenWindow* w = window(name)->owner(); w; w = w->owner()) {
            if (w->windowHandle() == analysis) return true;
        }
        for (QWindow* w = transientParentOf(name); w; w = w->transientParent()) {
            if (w == analysis) return true;
        }
        return false;
    }
};

}  // namespace

TEST(WindowPlacement, TheTopmostWindowStaysAboveWhateverCloseOrButtonGoesBack) {
    struct Case {
        const char* how;
        const char* activeBefore;  // where the learner is when going back
        bool titleBar;
    };
    const Case cases[] = {
        {"返回", "Drill", false},
        {"title bar, drill active", "Drill", true},
        // The desktop's close need not activate the window first.
        {"title bar, analysis active", "Analysis", true},
    };
    for (const Case& c : cases) {
        TopmostDesk desk;
        desk.openAnalysis();
        desk.showActive(c.activeBefore);
        RaiseRecorder recorder;
        if (c.titleBar) {
            desk.window("Drill")->close();
        } else {
            desk.clickIn("Drill", "Command2");
        }
        settle();
        ASSERT_EQ(desk.window("Drill"), nullptr) << c.how;
        ScreenWindow* chapter = desk.window("Chapter");
        ASSERT_TRUE(chapter && chapter->isVisible()) << c.how;
        ASSERT_TRUE(desk.window("Analysis")->isVisible()) << c.how;
        // As "返回" leaves it: chapter study kept above nothing, the
        // analysis window raised after it.
        EXPECT_EQ(chapter->owner(), nullptr) << c.how;
        EXPECT_FALSE(desk.keptAboveAnalysis("Chapter")) << c.how;
        EXPECT_EQ(recorder.last(), "Analysis")
            << c.how << ": " << recorder.raised.join(' ').toStdString();

        // The learner goes into chapter study: the desktop may raise it,
        // and the analysis window is raised over it again.
        desk.showActive("Analysis");
        recorder.raised.clear();
        desk.showActive("Chapter");
        EXPECT_EQ(recorder.last(), "Analysis") << c.how;
    }
}

TEST(WindowPlacement, AWindowOpenedFromATopmostOneIsNotKeptAboveIt) {
    // The learner in the analysis window when the drill opens a notice.
    TopmostDesk desk;
    desk.add("Notice", windowDesign(WindowBorder::FixedSingle, 2000, 2500));
    desk.openAnalysis();
    desk.showActive("Analysis");
    desk.program.screen("Notice").Show();
    ASSERT_NE(desk.window("Notice"), nullptr);
    EXPECT_EQ(desk.window("Notice")->owner(), desk.window("Drill"))
        << "above the window the analysis belongs to";
    EXPECT_FALSE(desk.keptAboveAnalysis("Notice"));
}

TEST(WindowPlacement, AMessageBoxStaysAboveTheTopmostWindowsRaisedUnderIt) {
    TopmostDesk desk;
    desk.openAnalysis();
    RaiseRecorder recorder;
    // What was raised while the box was open: once it closes, the focus
    // going back to a window may raise the topmost windows once more.
    QStringList whileOpen;
    zk::testing::whenMessageBoxOpens([&](QMessageBox& box) {
        // A window shows while the box is open (the countdown's tick).
        recorder.raised.clear();
        desk.program.screen("Chapter").Show();
        whileOpen = recorder.raised;
        box.button(QMessageBox::Ok)->click();
    });
    desk.frontEnd.messageBox("时间已到，考试结束！", 0, std::nullopt);
    EXPECT_EQ(whileOpen, (QStringList{"Chapter", "Analysis", "box"}));
}

TEST(WindowPlacement, TopmostWindowsAreRaisedAgainInTheOrderTheLearnerLeftThem) {
    // Where the desktop does not keep them above itself (as here): the one
    // the learner was last in stays in front of the other.
    for (const char* front : {"Analysis", "Countdown"}) {
        TopmostDesk desk;
        const ScreenDesign countdown = windowDesign(WindowBorder::FixedSingle, 6000, 0);
        desk.program.registerScreen("Countdown", [countdown](Program& p, const std::string& n) {
            return std::make_unique<AnalysisScreen>(p, n, countdown);
        });
        desk.openAnalysis();
        desk.showActive("Countdown");
        desk.showActive(front);
        RaiseRecorder recorder;
        desk.showActive("Drill");
        EXPECT_EQ(recorder.last().toStdString(), front) << recorder.raised.join(' ').toStdString();
    }
}

TEST(WindowPlacement, AClickIntoTheStripBringsItInFrontThoughItTakesNoFocus) {
    // The countdown strip takes clicks, never the keys: the click alone
    // tells that the learner brought it up over the analysis window.
    TopmostDesk desk;
    const ScreenDesign strip = windowDesign(WindowBorder::None, 6000, 0);
    desk.program.registerScreen("Countdown", [strip](Program& p, const std::string& n) {
        return std::make_unique<AnalysisScreen>(p, n, strip);
    });
    desk.openAnalysis();
    desk.program.screen("Countdown").Show();
    ScreenWindow* countdown = desk.window("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    desk.showActive("Analysis");
    QTest::mouseClick(countdown, Qt::LeftButton);
    RaiseRecorder recorder;
    desk.showActive("Drill");
    EXPECT_EQ(recorder.last().toStdString(), "Countdown")
        << recorder.raised.join(' ').toStdString();
}

// ---------------------------------------------------------------- apart from the others

TEST(WindowPlacement, WindowsOpeningAtOnePlaceEndUpATitleBarApart) {
    PlacementDesk desk;
    for (const char* name : {"Figure1", "Figure2", "Figure3"}) {
        desk.add(name, windowDesign(WindowBorder::FixedSingle));  // centred: one place
    }
    desk.program.start("Figure1");
    desk.program.screen("Figure2").Show();
    desk.program.screen("Figure3").Show();
    ScreenWindow* first = desk.window("Figure1");
    // A title bar's height: the frame's top where the platform draws one,
    // at least the style's.
    const int step =
        std::max(first->geometry().y() - first->y(),
                 first->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, first));
    ASSERT_GT(step, 0);
    EXPECT_EQ(desk.window("Figure2")->pos(), first->pos() + QPoint(step, step));
    EXPECT_EQ(desk.window("Figure3")->pos(), first->pos() + QPoint(2 * step, 2 * step));

    // A window a few pixels from another still hides its title bar.
    desk.add("Near", windowDesign(WindowBorder::FixedSingle));
    desk.program.screen("Figure2").Unload();
    desk.program.screen("Figure3").Unload();
    settle();
    desk.window("Figure1")->move(first->pos() + QPoint(0, 5));
    desk.program.screen("Near").Show();
    EXPECT_EQ(desk.window("Near")->pos(), first->pos() + QPoint(step, step));
}

TEST(WindowPlacement, WindowsAtTheirOwnPlacesAreNotMoved) {
    PlacementDesk desk;
    desk.add("Left", windowDesign(WindowBorder::FixedSingle, 0, 0));
    desk.add("Right", windowDesign(WindowBorder::FixedSingle, 6000, 3000));
    desk.program.start("Left");
    desk.program.screen("Right").Show();
    EXPECT_EQ(desk.window("Left")->pos(), QPoint(0, 0));
    EXPECT_EQ(desk.window("Right")->pos(), QPoint(400, 200));
}

// ---------------------------------------------------------------- a strip by the main window

namespace {

// The paper's design: a heading at its top left; the strip's design place
// is right of the heading, at the top edge of the screen.
ScreenDesign paperDesign() {
    ScreenDesign d = windowDesign(WindowBorder::Sizable);
    d.clientWidth = 15240;
    d.clientHeight = 10665;
    d.add(label("Heading").at(1440, 120, 4215, 255).text("高等教育自学考试全国统一命题考试"));
    return d;
}

// The countdown's shape, with a button as its "交卷".
ScreenDesign stripDesign() {
    ScreenDesign d = windowDesign(WindowBorder::None, 6000, 0);
    d.clientWidth = 2925;
    d.clientHeight = 510;
    d.add(exam::button("Command1").at(2040, 120, 735, 255).text("交卷"));
    return d;
}

QRect onScreen(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

TEST(WindowPlacement, AStripKeepsItsDesignPlaceByTheScaledMainWindow) {
    PlacementDesk desk;
    desk.add("Paper", paperDesign());
    desk.add("Strip", stripDesign(), [](Screen& s) { s.form("Result").Show(); });
    desk.add("Menu", windowDesign(WindowBorder::FixedSingle, 0, 0));
    desk.program.start("Menu");
    desk.program.screen("Paper").Show();
    desk.program.screen("Strip").Show();
    ScreenWindow* paper = desk.window("Paper");
    ScreenWindow* strip = desk.window("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->anchor(), paper) << "the largest window, not the menu";
    const QSize stripSize = strip->size();
    // At design size: 400 pixels right of the paper's corner, at its top.
    EXPECT_EQ(strip->pos(), paper->frameGeometry().topLeft() + QPoint(400, 0));

    // Wider and taller than the design (maximised on a wide screen): the
    // design is scaled and centred, and the strip goes with it.
    struct Size {
        int width, height;
    };
    // The strip follows its window once the window has settled.
    const auto designPlace = [&] {
        return paper->frameGeometry().topLeft() + paper->designOrigin() +
               QPoint(int(std::lround(400 * paper->scale())), 0);
    };
    const auto followed = [&] {
        return QTest::qWaitFor([&] { return strip->pos() == designPlace(); }, 2000);
    };
    for (const Size s : {Size{1366, 743}, Size{1016, 711}, Size{800, 560}}) {
        paper->resize(s.width, s.height);
        EXPECT_TRUE(followed()) << s.width << "x" << s.height;
        if (s.width != 1016) {
            EXPECT_NE(paper->scale(), 1.0) << "the design is scaled";
        }
        EXPECT_EQ(strip->size(), stripSize);
        EXPECT_FALSE(onScreen(strip).intersects(onScreen(paper->controlWidget("Heading"))))
            << s.width << "x" << s.height;
    }

    // So wide that the design place lies beyond the screen's right edge:
    // the strip stays within reach, inside what the screen leaves free.
    paper->resize(1920, 1059);
    const QRect free = paper->screen()->availableGeometry();
    ASSERT_GT(designPlace().x() + stripSize.width(), free.right() + 1) << "beyond the screen";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return strip->pos() == QPoint(free.right() + 1 - stripSize.width(), designPlace().y());
        },
        2000))
        << "the strip stands at " << strip->pos().x() << "," << strip->pos().y();
    paper->resize(1016, 711);
    EXPECT_TRUE(followed());

    // What the learner opens from the strip (a click on its button) stays
    // above the paper.
    desk.add("Result", windowDesign(WindowBorder::Sizable, 3060, 3345));
    QTest::mouseClick(strip->controlWidget("Command1"), Qt::LeftButton);
    settle();
    ASSERT_NE(desk.window("Result"), nullptr);
    EXPECT_EQ(desk.window("Result")->owner(), paper);

    // Moved (restored elsewhere): the strip follows.
    paper->move(paper->pos() + QPoint(37, 41));
    EXPECT_TRUE(followed());

    // The paper goes: the strip stays where it stands, and a change of the
    // screen puts it at its place on the screen.
    desk.program.screen("Paper").Unload();
    settle();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->anchor(), nullptr);
    desk.program.screen("Strip").setLeft(3000);
    EXPECT_EQ(strip->pos(), QPoint(200, 0));
}

// ---------------------------------------------------------------- inside the free area

TEST(WindowPlacement, AMessageBoxStandsCentredOnTheScreenAtTheSizeItIsShown) {
    Desk desk;
    desk.program.start("Sample");
    QRect shown;
    zk::testing::whenMessageBoxOpens([&](QMessageBox& box) {
        shown = box.frameGeometry();
        box.done(QMessageBox::Ok);
    });
    // A prompt long enough that the box lays itself out wider than it
    // stood before it was shown.
    desk.sample().MsgBox(std::string(120, 'x') + "\r\n您确定要交卷吗？", 4 + 32);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(shown.isValid());
    const QPoint off = shown.center() - free.center();
    EXPECT_LE(off.manhattanLength(), 2)
        << "the box's middle stands " << off.x() << "," << off.y() << " from the screen's";
}

// Laid out anew (a font or scale change), a box the learner has moved stays
// where they put it.
TEST(WindowPlacement, AMessageBoxTheLearnerMovedStaysWhereTheyPutIt) {
    Desk desk;
    desk.program.start("Sample");
    QPoint moved;
    QPoint after;
    zk::testing::whenMessageBoxOpens([&](QMessageBox& box) {
        moved = box.geometry().topLeft() + QPoint(-40, 30);
        box.move(box.pos() + QPoint(-40, 30));
        settle();
        QFont larger = box.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        box.setFont(larger);
        box.adjustSize();
        settle();
        after = box.geometry().topLeft();
        box.done(QMessageBox::Ok);
    });
    desk.sample().MsgBox("您确定要交卷吗？", 4 + 32);
    EXPECT_EQ(after, moved);
}

TEST(WindowPlacement, ARestoredWindowLargerThanTheScreenIsMadeToFitIt) {
    PlacementDesk desk;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ScreenDesign paper = windowDesign(WindowBorder::Sizable);
    paper.maximized = true;
    paper.clientWidth = zk::desktop::twipsFromPx(free.width() + 200);
    paper.clientHeight = zk::desktop::twipsFromPx(free.height() + 100);
    desk.add("Paper", paper);
    desk.program.start("Paper");
    ScreenWindow* w = desk.window("Paper");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isMaximized(); }));
    for (int round = 1; round <= 2; ++round) {
        w->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return free.contains(w->frameGeometry()); }))
            << "restored the " << round << ". time, it stands at " << w->frameGeometry().x() << ","
            << w->frameGeometry().y() << ", " << w->width() << "x" << w->height();
        w->showMaximized();
        settle();
    }
    // Restored, the learner may make it larger again.
    zk::testing::restoreAndWait(*w);
    w->resize(free.width() + 50, free.height());
    settle();

    EXPECT_EQ(w->width(), free.width() + 50);
}

// ---------------------------------------------------------------- Escape on a notice

TEST(WindowPlacement, EscapeClosesANoticeAsItsOnlyButtonDoes) {
    PlacementDesk desk;
    ScreenDesign notice = windowDesign(WindowBorder::FixedSingle);
    notice.add(label("Label1").at(240, 240, 4000, 1000).text("提示文字"));
    notice.add(button("Command1").at(1800, 1440, 855, 375).text("关闭"));
    int closes = 0;
    desk.add("Notice", notice, [&closes](Screen& s) {
        ++closes;
        s.Hide();
        s.Unload();
    });
    ScreenWindow* w = desk.showActive("Notice");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(desk.program.screen("Notice").loaded());
}

TEST(WindowPlacement, EscapeLeavesWindowsWithChoicesAlone) {
    struct Case {
        const char* what;
        std::function<void(ScreenDesign&)> add;
    };
    const Case cases[] = {
        {"two buttons",
         [](ScreenDesign& d) { d.add(button("Command2").at(3000, 1440, 855, 375).text("查看")); }},
        {"a box to type into",
         [](ScreenDesign& d) { d.add(textBox("Text1").at(240, 240, 2000, 375)); }},
    };
    for (const Case& c : cases) {
        PlacementDesk desk;
        ScreenDesign d = windowDesign(WindowBorder::FixedSingle);
        d.add(button("Command1").at(1800, 1440, 855, 375).text("关闭"));
        c.add(d);
        int closes = 0;
        desk.add("Window", d, [&closes](Screen&) { ++closes; });
        ScreenWindow* w = desk.showActive("Window");
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_EQ(closes, 0) << c.what;
    }
}

TEST(WindowPlacement, EscapeClosesAOneButtonMessageBox) {
    Desk desk;
    desk.program.start("Sample");
    int shownButtons = 0;
    zk::testing::whenMessageBoxOpens([&](QMessageBox& box) {
        shownButtons = int(box.buttons().size());
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    const int answer = desk.sample().MsgBox("时间已到，考试结束！", 0);
    EXPECT_EQ(shownButtons, 1);
    EXPECT_EQ(answer, 1) << "the box's only answer, OK";
}
