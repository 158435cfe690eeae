// How the program's windows stand on one another, as the desktop is told:
// a window's owner is set before it is shown, where X11 learns of it, and
// never changes while it is shown, no window is shown above one that has
// left the screen, and a window whose owner left is shown again above one
// that stands. Desktops have
// aborted (and taken every program with them) on the first two. Here on
// the offscreen platform, which keeps no window above the others itself,
// so the topmost windows are kept above as their owners' children, as on
// a Wayland desktop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <string>

#include "catalog/catalog.h"
#include "real_program.h"
#include "relation_watch.h"
#include "sample_screen.h"

using zk::desktop::ScreenWindow;
using zk::testing::settle;

namespace {

struct RelationsDesk : zk::testing::RealProgram {
    zk::testing::RelationWatch watch;

    ScreenWindow* window(const std::string& screen) { return frontEnd.window(screen); }
    // The learner in that window (one that takes no focus, the countdown,
    // takes the click alone).
    void enter(const std::string& screen) {
        ScreenWindow* w = window(screen);
        ASSERT_TRUE(w && w->isVisible()) << screen;
        if (w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) << screen;
    }
    // The learner clicks the control in its window.
    void click(const std::string& screen, const std::string& key) {
        enter(screen);
        QWidget* control = window(screen)->controlWidget(key);
        ASSERT_NE(control, nullptr) << screen << "." << key;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else {
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        }
        settle();
    }
    void closeByTitleBar(const std::string& screen) {
        window(screen)->close();
        settle();
    }
    QWindow* ownerOf(const std::string& screen) {
        ScreenWindow* w = window(screen);
        return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    }
    QWindow* handle(const std::string& screen) {
        ScreenWindow* w = window(screen);
        return w ? w->windowHandle() : nullptr;
    }
};

}  // namespace

TEST(WindowRelations, TheDrillAndItsAnalysisAsTheLearnerGoesInAndOut) {
    for (const char* learnerIn : {"Form6", "Form9"}) {
        RelationsDesk desk;
        desk.program.start(catalog::PracticeStartScreen);
        desk.click("Form59", "Command1");  // 同步训练
        // 本章节同步习题训练: chapter study leaves the screen for the drill
        // and its notice, which stays above the drill.
        desk.click("Form2", "Command1");
        ASSERT_TRUE(desk.program.screen("Form6").visible());
        EXPECT_EQ(desk.ownerOf("Form6"), nullptr);
        if (desk.program.screen("Form58").visible()) {
            EXPECT_EQ(desk.ownerOf("Form58"), desk.handle("Form6"));
            desk.click("Form58", "Command1");
        }
        desk.click("Form6", "Command1");  // 分析
        ASSERT_TRUE(desk.program.screen("Form9").visible());
        EXPECT_EQ(desk.ownerOf("Form9"), desk.handle("Form6"));

        // The drill closed by its title bar: chapter study comes back, and
        // the analysis window, whose owner went, is shown again above it.
        desk.enter(learnerIn);
        const QPoint where = desk.window("Form9")->pos();
        desk.closeByTitleBar("Form6");
        ASSERT_TRUE(desk.window("Form2") && desk.window("Form2")->isVisible()) << learnerIn;
        ASSERT_TRUE(desk.window("Form9")->isVisible()) << learnerIn;
        EXPECT_EQ(desk.ownerOf("Form2"), nullptr) << learnerIn;
        EXPECT_EQ(desk.ownerOf("Form9"), desk.handle("Form2")) << learnerIn;
        EXPECT_EQ(desk.window("Form9")->pos(), where) << learnerIn;

        // Into a drill once more: the analysis window is chapter study's
        // child, and chapter study leaves the screen.
        desk.click("Form2", "Command1");
        EXPECT_EQ(desk.watch.faults, "");
    }
}

TEST(WindowRelations, ATrainingPaperItsResultAndItsAnalysis) {
    RelationsDesk desk;
    desk.program.start(catalog::StartScreen);
    desk.click("Form1", "Command4");
    desk.click("Form21", "Command4");  // training mode
    desk.click("Form10", "Command2");
    ASSERT_TRUE(desk.program.screen("Form28").visible());
    // The countdown is the paper's child, the paper stands alone.
    EXPECT_EQ(desk.ownerOf("Form20"), desk.handle("Form28"));
    EXPECT_EQ(desk.ownerOf("Form28"), nullptr);

    desk.click("Form28", "Command2");  // 评析
    EXPECT_EQ(desk.ownerOf("Form49"), desk.handle("Form28"));
    // 试题分析: the result window leaves the screen for the analysis window,
    // which takes its place above the paper.
    desk.click("Form49", "Command2");
    ASSERT_TRUE(desk.window("Form9") && desk.window("Form9")->isVisible());
    EXPECT_EQ(desk.ownerOf("Form9"), desk.handle("Form28"));

    desk.click("Form20", "Label1");  // 退出
    ASSERT_TRUE(desk.program.screen("Form10").visible());
    EXPECT_EQ(desk.ownerOf("Form10"), nullptr);
    EXPECT_EQ(desk.watch.faults, "");
}
