// The paper screens driven directly, as a learner would once the paper
// selection has opened them: the loader, part display and navigation, the
// answer card and the copy guard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exam/catalog.h"
#include "exam/exam_paper_screen.h"
#include "exam/paper_one_bank.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"

namespace {

using exam::Program;

// Stands in for the paper selection where the program has none yet: all the
// paper screen reads of it is its paper box.
class PaperBoxOnly : public exam::Screen {
   public:
    explicit PaperBoxOnly(Program& p) : Screen(p, "Form10", design()) {}

   private:
    static exam::ScreenDesign design() {
        exam::ScreenDesign d;
        d.add(exam::comboBox("Combo1"));
        return d;
    }
};

class PaperScreen : public testing::Test {
   protected:
    PaperScreen() {
        exam::registerAllScreens(program);
        for (const exam::ExamPaperVariant* v : {&exam::firstPaperScreen(), &exam::secondPaperScreen()}) {
            if (program.knowsScreen(v->name)) continue;
            program.registerScreen(v->name, [v](Program& p) { return std::make_unique<exam::ExamPaperScreen>(p, *v); });
        }
        if (!program.knowsScreen("Form10")) {
            program.registerScreen("Form10", [](Program& p) { return std::make_unique<PaperBoxOnly>(p); });
        }
    }

    // Opens a paper screen as the paper selection does: the paper name is in
    // its box when the screen loads.
    exam::Screen& open(const char* screen, const std::string& paperName) {
        program.screen("Form10").ctl("Combo1").setText(paperName);
        exam::Screen& s = program.screen(screen);
        s.Show();
        return s;
    }

    std::string text(const char* screen, const char* control, int index = -1) {
        return program.screen(screen).find(control, index)->text;
    }

    exam::HeadlessPlatform platform;
    Program program{platform};
    exam::Module1& data = program.data();
};

TEST_F(PaperScreen, SmokeFirstNextShowsPartOne) {
    open("Form28", "全真模拟考试试题(一)");
    ASSERT_TRUE(program.click("Form28", "Command1", 1));
    EXPECT_EQ(data.questionNumber(), 1);
    EXPECT_EQ(text("Form28", "Label2"), "PART ONE ( 50 POINTS )");
    EXPECT_EQ(program.screen("Form28").find("Label123")->backColor, 0xFF00);
    EXPECT_EQ(program.screen("Form9").find("Text1")->text.substr(0, 5), "1.C\r\n");
    EXPECT_FALSE(program.screen("Form9").visible());
}

}  // namespace
