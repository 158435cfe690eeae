// The analysis window stays above chapter study when the drill it was
// opened from goes back there, by its "返回" or by its title bar's close,
// whichever of the two windows the learner was in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <string>

#include "catalog/catalog.h"
#include "raise_recorder.h"
#include "real_program.h"
#include "sample_screen.h"

using zk::desktop::ScreenWindow;
using zk::testing::settle;

namespace {

struct PracticeDesk : zk::testing::RealProgram {
    PracticeDesk() { program.start(catalog::PracticeStartScreen); }
    // A learner's click on the button, through the front end.
    void clickIn(const std::string& screen, const std::string& key) {
        ScreenWindow* w = frontEnd.window(screen);
        auto* button = w ? qobject_cast<QAbstractButton*>(w->controlWidget(key)) : nullptr;
        ASSERT_NE(button, nullptr) << screen << "." << key;
        button->click();
    }
    void makeActive(const std::string& screen) {
        ScreenWindow* w = frontEnd.window(screen);
        ASSERT_NE(w, nullptr) << screen;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) << screen;
    }
};

}  // namespace

TEST(Topmost, TheAnalysisWindowStaysAboveChapterStudyHoweverTheDrillGoesBack) {
    struct Case {
        const char* how;
        const char* learnerIn;
        bool titleBar;
    };
    const Case cases[] = {
        {"返回", "Form6", false},
        {"title bar, learner in the drill", "Form6", true},
        {"title bar, learner in the analysis window", "Form9", true},
    };
    for (const Case& c : cases) {
        PracticeDesk desk;
        desk.clickIn("Form59", "Command1");  // 同步训练
        desk.makeActive("Form2");
        desk.clickIn("Form2", "Command1");  // 本章节同步习题训练
        if (desk.program.screen("Form58").visible()) desk.clickIn("Form58", "Command1");
        desk.makeActive("Form6");
        desk.clickIn("Form6", "Command1");  // 分析
        ASSERT_TRUE(desk.program.screen("Form9").visible()) << c.how;
        desk.makeActive(c.learnerIn);

        zk::testing::RaiseRecorder recorder;
        if (c.titleBar) {
            desk.frontEnd.window("Form6")->close();
        } else {
            desk.clickIn("Form6", "Command5");
        }
        settle();
        EXPECT_FALSE(desk.program.screen("Form6").loaded()) << c.how;
        ScreenWindow* chapter = desk.frontEnd.window("Form2");
        ASSERT_TRUE(chapter && chapter->isVisible()) << c.how;
        ASSERT_TRUE(desk.frontEnd.window("Form9")->isVisible()) << c.how;
        EXPECT_EQ(chapter->owner(), nullptr) << c.how << ": chapter study is kept above nothing";
        EXPECT_EQ(recorder.last(), "Form9")
            << c.how << ": " << recorder.raised.join(' ').toStdString();
    }
}
