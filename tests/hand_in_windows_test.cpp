// The windows a hand-in fills: the part result windows, the training result
// window and the self-scoring windows, driven as a learner would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "catalog/catalog.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"

namespace {

using exam::Program;

class HandInWindows : public testing::Test {
 protected:
    // Registers the catalog's screens with the program before any test body runs, so screen(name)
    // and the click, close and type calls can find forms by name. gtest builds a fresh fixture for
    // each test, so slots and windows never carry over between tests.
    HandInWindows() { catalog::registerAllScreens(program); }

    exam::Screen& screen(const char* name) { return program.screen(name); }
    // Returns the text of a control looked up by name on a form; the pointer from find is used
    // unchecked, so the control must exist on that form.
    std::string caption(const char* form, const char* control) {
        return screen(form).find(control)->text;
    }
    // A result window as a hand-in leaves it: points written, window shown.
    void showWithPoints(const char* form, const char* points) {
        // Label8 is where the close handlers read the points from, so it is written before the
        // window is shown, as a finished hand-in leaves it.
        screen(form).ctl("Label8").setCaption(points);
        screen(form).Show();
    }

    // Member order matters: platform is built first so program can be bound to it, and data binds
    // to program's data only after program exists.
    exam::HeadlessPlatform platform;
    Program program{platform};
    exam::Module1& data = program.data();
};

// ---------------------------------------------------------------- part result windows

struct ResultCase {
    const char* form;
    // Index into data.examScores that this window writes its points to.
    int slot;
    // Whether closing through Command1 or the title bar sets the part counter back to 0; among the
    // instantiated cases only Form13 does.
    bool resetsPartCounter;
};
// Lets gtest name each instance and failure by its form rather than by the struct's raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.form; }

class PartResultClose : public HandInWindows, public testing::WithParamInterface<ResultCase> {};

// Slot and counter are preset to 5 and 3 so the test sees both that the 24 from Label8 replaced
// the old score and whether the counter was cleared: Form13 expects 0, Form15 and Form16 keep 3.
TEST_P(PartResultClose, CloseButtonStoresThePointsAndUnloads) {
    const ResultCase& c = GetParam();
    data.questionNo = 3;
    data.examScores[c.slot] = 5;
    showWithPoints(c.form, "24");
    ASSERT_TRUE(program.click(c.form, "Command1"));
    EXPECT_EQ(data.examScores[c.slot], 24);
    EXPECT_FALSE(screen(c.form).loaded());
    EXPECT_EQ(data.questionNumber(), c.resetsPartCounter ? 0 : 3);
}

TEST_P(PartResultClose, TitleBarCloseStoresAsTheCloseButtonDoes) {
    const ResultCase& c = GetParam();
    data.questionNo = 3;
    screen("Form9").Show();  // another window, so closing this one does not end the run
    showWithPoints(c.form, "18");
    // Closing from the title bar must store and unload exactly as Command1 does, here storing 18.
    ASSERT_TRUE(program.close(c.form));
    EXPECT_EQ(data.examScores[c.slot], 18);
    EXPECT_FALSE(screen(c.form).loaded());
    EXPECT_EQ(data.questionNumber(), c.resetsPartCounter ? 0 : 3);
}

// Command2 stores the points too but only hides the window, leaving it loaded, and brings up
// Form9; the counter stays at 4 for all three windows, Form13 included.
TEST_P(PartResultClose, SecondButtonStoresWithoutTouchingThePartCounter) {
    const ResultCase& c = GetParam();
    data.questionNo = 4;
    showWithPoints(c.form, "30");
    ASSERT_TRUE(program.click(c.form, "Command2"));
    EXPECT_EQ(data.examScores[c.slot], 30);
    EXPECT_EQ(data.questionNumber(), 4);
    EXPECT_TRUE(screen(c.form).loaded());
    EXPECT_FALSE(screen(c.form).visible());
    EXPECT_TRUE(screen("Form9").visible());
}

INSTANTIATE_TEST_SUITE_P(Windows, PartResultClose,
                         testing::Values(ResultCase{"Form13", exam::ChoicePartsScore, true},
                                         ResultCase{"Form15", exam::WordSpellingScore, false},
                                         ResultCase{"Form16", exam::WordFormScore, false}));

// Form9's left is preset to 1234 to show that Command2 on Form13 leaves the left alone while
// putting the top at 3825 and setting the analysis hint.
TEST_F(HandInWindows, ChoiceAnalysisShowsTheHintWhereTheAnalysisWindowStands) {
    screen("Form9").setLeft(1234);
    showWithPoints("Form13", "7");
    program.click("Form13", "Command2");
    EXPECT_EQ(caption("Form9", "Text1"),
              "单击“上一题”、“下一题”按钮，或单击答题卡上的题号可迅速查看试题分析！");
    EXPECT_EQ(screen("Form9").currentLeft(), 1234);
    EXPECT_EQ(screen("Form9").currentTop(), 3825);
}

struct AnswerHintCase {
    const char* form;
    const char* hint;
    int top;
};
void PrintTo(const AnswerHintCase& c, std::ostream* os) { *os << c.form; }

class WordAnswerHint : public HandInWindows, public testing::WithParamInterface<AnswerHintCase> {};

// Unlike Form13, the word windows move Form9 to a left of 7000 and a per-window top, 6000 after
// Form15 and 1500 after Form16, then show it with that window's hint.
TEST_P(WordAnswerHint, MovesTheAnalysisWindowAndShowsTheHint) {
    showWithPoints(GetParam().form, "8");
    program.click(GetParam().form, "Command2");
    EXPECT_EQ(caption("Form9", "Text1"), GetParam().hint);
    EXPECT_EQ(screen("Form9").currentLeft(), 7000);
    EXPECT_EQ(screen("Form9").currentTop(), GetParam().top);
    EXPECT_TRUE(screen("Form9").visible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WordAnswerHint,
    testing::Values(
        AnswerHintCase{"Form15", "单击答题卡上的题号（IV）可迅速查看Word Spelling试题及试题答案！",
                       6000},
        AnswerHintCase{"Form16", "单击答题卡上的题号（V）可迅速查看Word Form试题及试题答案！",
                       1500}));

// Whatever Label8's design caption reads converts to 0 and overwrites the earlier 9, so an
// unfilled window clears the score rather than keeping it.
TEST_F(HandInWindows, UnfilledResultWindowStoresZero) {
    data.examScores[exam::ChoicePartsScore] = 9;
    screen("Form13").Show();  // Label8 still reads its design caption
    program.click("Form13", "Command1");
    EXPECT_EQ(data.examScores[exam::ChoicePartsScore], 0);
}

// Pins the design geometry and captions of the result windows, so a changed form layout fails
// here.
TEST_F(HandInWindows, ResultWindowsStandWhereTheirDesignsPutThem) {
    EXPECT_EQ(screen("Form13").design().left, 2055);
    EXPECT_EQ(screen("Form13").design().top, 2340);
    EXPECT_EQ(screen("Form15").design().left, 3555);
    EXPECT_EQ(screen("Form16").design().clientHeight, 4020);
    screen("Form16").Show();
    EXPECT_EQ(screen("Form16").currentCaption(), "Word Form");
    EXPECT_EQ(caption("Form16", "Command2"), "查看试题答案");
    EXPECT_EQ(caption("Form16", "Label7"), "选择题得分：");
}

// ---------------------------------------------------------------- training result window

TEST_F(HandInWindows, RedoWrongHidesAndGivesItsHint) {
    screen("Form9").Show();  // another window stays open
    screen("Form49").Show();
    // Command1 hides Form49 without unloading it and raises exactly one message box, with flags 0
    // and an empty title.
    program.click("Form49", "Command1");
    EXPECT_FALSE(screen("Form49").visible());
    EXPECT_TRUE(screen("Form49").loaded());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].prompt,
              "用鼠标单击“题号”可迅速转到‘未做题’或‘做错题’处，以便做题！");
    EXPECT_EQ(platform.messageBoxes[0].flags, 0);
    EXPECT_EQ(platform.messageBoxes[0].title, std::string());
}

// Command2 hides Form49 and shows Form9 as topmost, with the same Text1 hint that Form13's
// Command2 sets.
TEST_F(HandInWindows, TrainingAnalysisLoadsTheAnalysisWindowAfresh) {
    screen("Form49").Show();
    program.click("Form49", "Command2");
    EXPECT_FALSE(screen("Form49").visible());
    EXPECT_TRUE(screen("Form9").visible());
    EXPECT_TRUE(screen("Form9").topmost());
    EXPECT_EQ(caption("Form9", "Text1"),
              "单击“上一题”、“下一题”按钮，或单击答题卡上的题号可迅速查看试题分析！");
}

// With nothing filled in, Form49 shows its design: the labels still read their control names and
// no picture is set.
TEST_F(HandInWindows, UnfilledTrainingWindowShowsItsDesign) {
    screen("Form49").Show();
    EXPECT_EQ(screen("Form49").currentCaption(), "选择题");
    EXPECT_EQ(caption("Form49", "Label7"), "Label7");
    EXPECT_EQ(caption("Form49", "Label11"), "Label11");
    EXPECT_TRUE(screen("Form49").design().picture.empty());
}

// ---------------------------------------------------------------- self-scoring windows

// What the slot holds after "关闭" when it held 7 before: the typed text
// read as a number, held to the part's 0 to 15 points; an empty box leaves
// the slot as it was.
struct ScoreCase {
    const char* typed;
    // Expected slot value; 7 means the slot was left untouched, since the test presets 7.
    int stored;
};
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" -> " << c.stored;
}

// Part VI's window and part VII's, each with its own slot.
struct TranslationWindow {
    const char* form;
    int slot;
};
void PrintTo(const TranslationWindow& w, std::ostream* os) { *os << w.form; }

// Combine pairs each window with every score case, giving 2 × 16 = 32 instances.
class SelfScore : public HandInWindows,
                  public testing::WithParamInterface<std::tuple<TranslationWindow, ScoreCase>> {};

// The slot is preset to 7 so the empty-text case can be told apart from a stored 0.
TEST_P(SelfScore, CloseStoresTheTypedNumberWithinThePart) {
    const auto& [window, score] = GetParam();
    data.examScores[window.slot] = 7;
    screen(window.form).Show();
    ASSERT_TRUE(program.type(window.form, "Text2", -1, score.typed));
    program.click(window.form, "Command1");
    EXPECT_EQ(data.examScores[window.slot], score.stored) << '"' << score.typed << '"';
    // Command1 also unloads the window after storing.
    EXPECT_FALSE(screen(window.form).loaded());
}

// The cases trace the conversion: "12分" reads its leading 12; " 7.5 " rounds to 8 while "6.5" and
// "14.5" round to 6 and 14, halves going to the even number; "&H0A" is hex 10; "1 2" ignores the
// inner blank; "15.5" rounds to 16 and, like "16" and "99999", is held to 15; negatives are held
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Conversions, SelfScore,
    testing::Combine(testing::Values(TranslationWindow{"Form33", exam::ChineseToEnglishScore},
                                     TranslationWindow{"Form34", exam::EnglishToChineseScore}),
                     testing::Values(ScoreCase{"12分", 12}, ScoreCase{" 7.5 ", 8},
                                     ScoreCase{"6.5", 6}, ScoreCase{"&H0A", 10},
                                     ScoreCase{"abc", 0}, ScoreCase{"1 2", 12}, ScoreCase{"", 7},
                                     ScoreCase{"15", 15}, ScoreCase{"16", 15}, ScoreCase{"99", 15},
                                     ScoreCase{"15.5", 15}, ScoreCase{"14.5", 14},
                                     ScoreCase{"99999", 15}, ScoreCase{"0", 0}, ScoreCase{"-3", 0},
                                     ScoreCase{"-99999", 0})));

struct SlotCase {
    const char* form;
    int slot;
    // Title the window must show once loaded.
    const char* caption;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.form; }

class SelfScoreFamily : public HandInWindows, public testing::WithParamInterface<SlotCase> {};

// Closing from the title bar must still store 11 into this window's own slot; the loop then checks
// that every other slot from 1 to 10 stays 0, so no window writes into a neighbour's slot.
TEST_P(SelfScoreFamily, EachWindowStoresIntoItsOwnSlotAlsoFromTheTitleBar) {
    const SlotCase& c = GetParam();
    screen("Form9").Show();  // another window stays open
    screen(c.form).Show();
    EXPECT_EQ(screen(c.form).currentCaption(), c.caption);
    EXPECT_EQ(caption(c.form, "Text1"), "Text1");
    EXPECT_EQ(caption(c.form, "Label1"),
              "请将自己的答案与上面参考答案进行对照，为本题打一个分数：");
    program.type(c.form, "Text2", -1, "11");
    ASSERT_TRUE(program.close(c.form));
    EXPECT_EQ(data.examScores[c.slot], 11);
    EXPECT_FALSE(screen(c.form).loaded());
    for (int other = 1; other <= 10; ++other) {
        if (other != c.slot) {
            EXPECT_EQ(data.examScores[other], 0) << "slot " << other;
        }
    }
}

// Seven self-scoring windows mapped in order to slots 2 to 8.
INSTANTIATE_TEST_SUITE_P(Family, SelfScoreFamily,
                         testing::Values(SlotCase{"Form29", 2, "第41题答案与评分"},
                                         SlotCase{"Form32", 3, "第42题答案与评分"},
                                         SlotCase{"Form33", 4,
                                                  "VI.汉译英试题答案与评分（15分，每小题3分）"},
                                         SlotCase{"Form34", 5, "VII.英译汉试题答案与评分"},
                                         SlotCase{"Form35", 6, "第45题答案与评分"},
                                         SlotCase{"Form36", 7, "第46题答案与评分"},
                                         SlotCase{"Form37", 8, "第47题答案与评分"}));

// program.type reports whether the box accepted the text: Form33's Text1 takes typing, Form34's
// refuses it.
TEST_F(HandInWindows, OnlyThePartSixReferenceCanBeTypedInto) {
    screen("Form33").Show();
    screen("Form34").Show();
    EXPECT_TRUE(program.type("Form33", "Text1", -1, "mine"));
    EXPECT_FALSE(program.type("Form34", "Text1", -1, "mine"));
}

// A mouse-down on either translation window's Text1 must record a popup on that same window with
// the given first item and leave Text1 enabled; the popup count is taken before Form36's
// mouse-down to show that window records none.
TEST_F(HandInWindows, TranslationReferencesAreGuardedAgainstCopying) {
    for (const char* form : {"Form33", "Form34"}) {
        screen(form).Show();
        ASSERT_TRUE(program.mouseDown(form, "Text1", -1, 2, 0, 10, 10));
        ASSERT_FALSE(platform.popups.empty());
        EXPECT_EQ(platform.popups.back().screen, form);
        EXPECT_EQ(platform.popups.back().firstItem, "内容不可复制");
        EXPECT_TRUE(screen(form).find("Text1")->enabled);
    }
    screen("Form36").Show();
    const auto before = platform.popups.size();
    program.mouseDown("Form36", "Text1", -1, 2, 0, 10, 10);
    EXPECT_EQ(platform.popups.size(), before);
}

}  // namespace
