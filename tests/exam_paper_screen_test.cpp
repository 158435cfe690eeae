// The paper screens driven directly, as a learner would once the paper
// selection has opened them: the loader, part display and navigation, the
// answer card and the copy guard.
#include "exam/exam_paper_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/catalog.h"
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
        catalog::registerAllScreens(program);
        for (const exam::ExamPaperVariant* v :
             {&exam::firstPaperScreen(), &exam::secondPaperScreen()}) {
            if (program.knowsScreen(v->name)) continue;
            program.registerScreen(v->name, [v](Program& p, const std::string&) {
                return std::make_unique<exam::ExamPaperScreen>(p, v->name, *v);
            });
        }
        if (!program.knowsScreen("Form10")) {
            program.registerScreen("Form10", [](Program& p, const std::string&) {
                return std::make_unique<PaperBoxOnly>(p);
            });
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

// Every text of the paper reaches the tables as the paper holds it: all seven
// fields of the choice questions, text and reference answer of the written
// ones, and the four passages.
TEST_F(PaperScreen, BuiltInPaperFillsTheTablesFromThePaper) {
    open("Form28", "全真模拟考试试题(一)");
    const auto& items = exam::paperOneItems();
    for (int q = 1; q <= 71; ++q) {
        const exam::QuestionSlot& slot = data.questionTable[q];
        const exam::PaperOneItem& item = items[q];
        SCOPED_TRACE("question " + std::to_string(q));
        EXPECT_EQ(slot.questionText, item.questionText);
        EXPECT_EQ(slot.rightAnswer, item.rightAnswer);
        if (q <= 35) {
            EXPECT_EQ(slot.optionA, item.optionA);
            EXPECT_EQ(slot.optionB, item.optionB);
            EXPECT_EQ(slot.optionC, item.optionC);
            EXPECT_EQ(slot.optionD, item.optionD);
            EXPECT_EQ(slot.analysisText, item.analysisText);
        } else {
            EXPECT_EQ(slot.optionA, "");
            EXPECT_EQ(slot.analysisText, "");
        }
    }
    for (int p = 2; p <= 5; ++p)
        EXPECT_EQ(data.passageTable[p], exam::paperOnePassage(p)) << "passage " << p;
    EXPECT_EQ(data.passageTable[1], "");
}

// The name must match exactly: a look-alike loads nothing.
TEST_F(PaperScreen, OnlyTheExactNameLoadsThePaper) {
    for (const char* name :
         {"全真模拟考试试题（一）", "全真模拟考试试题(一) ", "全真模拟考试试题(二)", ""}) {
        open("Form28", name);
        EXPECT_EQ(data.questionTable[1].questionText, "") << name;
        EXPECT_EQ(data.passageTable[2], "") << name;
        program.screen("Form28").Unload();
    }
}

// Form27 has no load step, whatever the paper box says.
TEST_F(PaperScreen, SecondScreenLoadsNoPaper) {
    open("Form27", "全真模拟考试试题(一)");
    EXPECT_EQ(data.questionTable[1].questionText, "");
    EXPECT_FALSE(program.existing("Form28") && program.existing("Form28")->loaded());
}

}  // namespace
