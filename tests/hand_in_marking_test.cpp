// The paper screens' hand-ins, on both paper screens: marking of the answer
// card and the word boxes, the result windows they fill, and the
// self-scoring windows of the translation parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "exam/paper_one_bank.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"

namespace {

using exam::Program;
using exam::Screen;

// The name of the cell array for a choice question. Question 4 gives Label41, question 5 gives
// Label77, and question 35 gives Label107.
std::string cardRow(int q) { return "Label" + std::to_string(q <= 4 ? q + 37 : q + 72); }
// The number label of a choice question. Question 30 gives Label37, and question 31 jumps to
// Label42.
std::string numberLabel(int q) { return "Label" + std::to_string(q <= 30 ? q + 7 : q + 11); }
// Maps A to D onto the 1-based cell indexes 1 to 4.
int cellOf(char letter) { return letter - 'A' + 1; }

// The answer box of a word question. Question 52 gives Text17, and question 53 gives Text19,
// stepping over the part view Text18.
std::string wordBox(int q) { return "Text" + std::to_string(q <= 52 ? q - 35 : q - 34); }

// The foreground values that the tests expect on a number label: Red marks a right answer and Blue
// a wrong one.
constexpr exam::Color Red = 255;
constexpr exam::Color Blue = 0xFF0000;

// Each test runs on the paper screen named by the parameter. The constructor registers the
// screens, fills the answer keys and shows the paper before the test body runs.
class HandIn : public testing::TestWithParam<const char*> {
 protected:
    HandIn() {
        catalog::registerAllScreens(program);
        loadKeys();
        paper().Show();
    }

    const char* paperName() const { return GetParam(); }
    Screen& paper() { return program.screen(paperName()); }
    Screen& screen(const char* name) { return program.screen(name); }
    // A missing control yields the text "<not loaded>", so a failed expectation prints a readable
    // value instead of dereferencing null.
    std::string caption(const char* form, const std::string& control) {
        const exam::Control* c = screen(form).find(control);
        return c ? c->text : "<not loaded>";
    }

    // Copies only the keys from the built-in bank for questions 1 to 71. The paper's texts are not
    // loaded, and marking needs only the keys.
    void loadKeys() {
        const auto& items = exam::paperOneItems();
        for (int q = 1; q <= 71; ++q)
            data.questionTable[q].rightAnswer = std::string(items[q].rightAnswer);
    }
    // Sets the countdown caption on Form20 and the captions of all five hand-in buttons; the
    // marking code reads both to tell exam from training.
    void setMode(const char* countdownCaption, const char* buttonCaption) {
        screen("Form20").ctl("Label1").setCaption(countdownCaption);
        for (const char* b : {"Command2", "Command3", "Command4", "Command5", "Command6"}) {
            paper().ctl(b).setCaption(buttonCaption);
        }
    }
    void examMode() { setMode("交卷", "评分"); }
    // In training, Command2 gets a caption of its own, set after the shared one.
    void trainingMode() {
        setMode("退出", "答案");
        paper().ctl("Command2").setCaption("评析");
    }

    void choose(int q, char letter) {
        // A fatal assertion inside a helper ends only the helper, so the test goes on with that
        // click missing.
        ASSERT_TRUE(program.click(paperName(), cardRow(q), cellOf(letter)));
    }
    // Uses the key's first letter; at(0) throws on an empty key, so tests with cleared keys call
    // choose directly.
    void chooseRight(int q) { choose(q, data.questionTable[q].rightAnswer.at(0)); }
    void chooseWrong(int q) {
        // Picks A, or B when the key starts with A, so the choice is never the key's first letter.
        choose(q, data.questionTable[q].rightAnswer.at(0) == 'A' ? 'B' : 'A');
    }
    void typeAnswer(int q, const std::string& text) {
        ASSERT_TRUE(program.type(paperName(), wordBox(q), -1, text));
    }
    void handIn(const char* button) { ASSERT_TRUE(program.click(paperName(), button)); }
    exam::Color numberColour(const std::string& label) { return paper().find(label)->foreColor; }

    exam::HeadlessPlatform platform;
    Program program{platform};
    exam::Module1& data = program.data();
};

// ---------------------------------------------------------------- choice parts

TEST_P(HandIn, ChoicePartsCountPointsAndColourNumbers) {
    examMode();
    const exam::Color untouched = numberColour(numberLabel(3));
    chooseRight(1);  // 1 point
    chooseWrong(2);
    chooseRight(20);  // 1 point
    chooseRight(21);  // 2 points
    chooseWrong(35);
    handIn("Command2");
    EXPECT_TRUE(screen("Form13").visible());
    EXPECT_EQ(caption("Form13", "Label2"), "3");
    EXPECT_EQ(caption("Form13", "Label4"), "2");
    EXPECT_EQ(caption("Form13", "Label6"), "30");
    EXPECT_EQ(caption("Form13", "Label8"), "4");
    EXPECT_EQ(screen("Form13").currentCaption(), "选择题");
    EXPECT_EQ(numberColour(numberLabel(1)), Red);
    EXPECT_EQ(numberColour(numberLabel(2)), Blue);
    EXPECT_EQ(numberColour(numberLabel(21)), Red);
    EXPECT_EQ(numberColour(numberLabel(35)), Blue);
    EXPECT_EQ(numberColour(numberLabel(3)), untouched);
    EXPECT_EQ(data.examScores[exam::ChoicePartsScore], 0) << "only the result window stores";
}

// The second hand-in replaces the earlier marks instead of adding to them. Question 5 is now right
// (1 point) and 33 is right (2 points), for 3. Handing in again with no change still shows 3.
TEST_P(HandIn, EveryChoiceHandInMarksAfresh) {
    examMode();
    chooseWrong(5);
    handIn("Command2");
    EXPECT_EQ(numberColour(numberLabel(5)), Blue);
    program.click("Form13", "Command1");
    chooseRight(5);
    chooseRight(33);
    handIn("Command2");
    EXPECT_EQ(numberColour(numberLabel(5)), Red);
    EXPECT_EQ(caption("Form13", "Label2"), "2");
    EXPECT_EQ(caption("Form13", "Label4"), "0");
    EXPECT_EQ(caption("Form13", "Label8"), "3");
    handIn("Command2");
    EXPECT_EQ(caption("Form13", "Label8"), "3");
}

// The full score is 20 × 1 + 15 × 2 = 50.
TEST_P(HandIn, AllChoicesRightGiveFiftyPoints) {
    examMode();
    for (int q = 1; q <= 35; ++q) chooseRight(q);
    handIn("Command2");
    EXPECT_EQ(caption("Form13", "Label8"), "50");
    EXPECT_EQ(caption("Form13", "Label6"), "0");
}

// With every key empty and no cell chosen, all 35 questions are unanswered and score 0.
TEST_P(HandIn, UntouchedCardWithEmptyKeysIsAllUnanswered) {
    for (auto& slot : data.questionTable) slot.rightAnswer.clear();
    examMode();
    handIn("Command2");
    EXPECT_EQ(caption("Form13", "Label2"), "0");
    EXPECT_EQ(caption("Form13", "Label6"), "35");
    EXPECT_EQ(caption("Form13", "Label8"), "0");
    choose(1, 'A');
    handIn("Command2");
    EXPECT_EQ(caption("Form13", "Label4"), "1") << "an answer against an empty key is wrong";
}

// The number of right answers and the accuracy caption expected for it.
struct AccuracyCase {
    int right;
    const char* shown;
};

class ChoiceAccuracy : public HandIn {};

// The answered count carries over between cases, so each case adds only the extra right answers.
// The percentage is cut down, not rounded: 1/35 shows " 2%" and 22/35 shows " 62%". Label9 holds
// the unanswered rest.
TEST_P(ChoiceAccuracy, TrainingShowsTheAccuracyWithItsLeadingBlank) {
    const std::vector<AccuracyCase> cases{{0, " 0%"}, {1, " 2%"}, {22, " 62%"}, {35, " 100%"}};
    int answered = 0;
    trainingMode();
    for (const auto& c : cases) {
        for (; answered < c.right; ++answered) chooseRight(answered + 1);
        screen("Form9").ctl("Text1").setText("key of the part on show");
        handIn("Command2");
        EXPECT_EQ(caption("Form49", "Label11"), c.shown) << c.right << " right";
        EXPECT_EQ(caption("Form49", "Label7"), std::to_string(c.right));
        EXPECT_EQ(caption("Form49", "Label9"), std::to_string(35 - c.right));
        EXPECT_EQ(caption("Form49", "Label10"), "35");
        EXPECT_EQ(screen("Form49").currentCaption(), "选择题");
        EXPECT_TRUE(screen("Form49").visible());
        EXPECT_FALSE(screen("Form9").loaded()) << "the analysis window goes";
        EXPECT_FALSE(screen("Form13").loaded());
    }
}

// ---------------------------------------------------------------- word parts

struct WordCase {
    // The text typed into question 56's box.
    const char* typed;
    const char* key;
    const char* outcome;  // "right", "wrong" or "unanswered"
};

class WordMarking : public HandIn {};

// Only plain spaces around the answer are forgiven. A tab, a line break, a full-width space or a
// change of case makes the answer wrong. Spaces alone count as wrong, and only an empty box counts
// as unanswered, even against an empty key.
TEST_P(WordMarking, BlanksAroundAreForgivenCaseAndOtherSpaceAreNot) {
    const std::vector<WordCase> cases{
        {"square", "square", "right"},   {"  square ", "square", "right"},
        {"Square", "square", "wrong"},   {"square\r\n", "square", "wrong"},
        {"\tsquare", "square", "wrong"}, {"　square", "square", "wrong"},
        {"   ", "square", "wrong"},      {"", "square", "unanswered"},
        {"", "", "unanswered"},          {"   ", "", "wrong"},
        {"word", "", "wrong"},           {"be understood", "be understood", "right"},
    };
    examMode();
    for (const auto& c : cases) {
        data.questionTable[56].rightAnswer = c.key;
        typeAnswer(56, c.typed);
        handIn("Command4");
        // The outcome is read from the result window: Label2 counts right answers and Label4 wrong
        // ones, and neither at 1 means unanswered.
        const std::string outcome = caption("Form16", "Label2") == "1"   ? "right"
                                    : caption("Form16", "Label4") == "1" ? "wrong"
                                                                         : "unanswered";
        EXPECT_EQ(outcome, c.outcome) << '"' << c.typed << "\" against \"" << c.key << '"';
        EXPECT_EQ(caption("Form16", "Label8"), outcome == "right" ? "1" : "0");
        if (outcome != "unanswered") {
            EXPECT_EQ(numberColour("Label71"), outcome == "right" ? Red : Blue);
        }
    }
}

// Part IV has 20 questions and part V has 10, so empty boxes show 20 and 10 unanswered.
TEST_P(HandIn, UntouchedWordPartsWithEmptyKeysScoreNothing) {
    for (auto& slot : data.questionTable) slot.rightAnswer.clear();
    examMode();
    handIn("Command3");
    EXPECT_EQ(caption("Form15", "Label2"), "0");
    EXPECT_EQ(caption("Form15", "Label6"), "20");
    EXPECT_EQ(caption("Form15", "Label8"), "0");
    handIn("Command4");
    EXPECT_EQ(caption("Form16", "Label6"), "10");
    EXPECT_EQ(caption("Form16", "Label8"), "0");
}

// Questions 36 to 55 are part IV and 56 to 65 are part V. All 20 right in part IV give 20 / 2 = 10
// points, and all 10 in part V give 10.
TEST_P(HandIn, AllWordsRightGiveTheTenPointsOfEachHeading) {
    examMode();
    for (int q = 36; q <= 65; ++q) typeAnswer(q, data.questionTable[q].rightAnswer);
    handIn("Command3");
    handIn("Command4");
    EXPECT_EQ(screen("Form15").currentCaption(), "Word Spelling");
    EXPECT_EQ(caption("Form15", "Label8"), "10");
    EXPECT_EQ(screen("Form16").currentCaption(), "Word Form");
    EXPECT_EQ(caption("Form16", "Label8"), "10");
    EXPECT_EQ(numberColour("Label70"), Red);   // question 55, after the gap at Text18
    EXPECT_EQ(numberColour("Label111"), Red);  // question 65
}

// Part IV gives a point for every two right words, an odd word left over
// gives nothing; part V a point for each right word.
TEST_P(HandIn, WordPointsFollowTheRightCount) {
    // Part V boxes past the right count get "wrong", not empty, so they count as wrong. Seven
    // right gives 3 points in part IV and 7 in part V, and 19 right gives 9 and 10.
    examMode();
    for (int right : {0, 1, 2, 3, 7, 19, 20}) {
        for (int q = 36; q <= 55; ++q) {
            typeAnswer(q, q - 36 < right ? data.questionTable[q].rightAnswer : "");
        }
        for (int q = 56; q <= 65; ++q) {
            typeAnswer(q, q - 56 < right ? data.questionTable[q].rightAnswer : "wrong");
        }
        handIn("Command3");
        handIn("Command4");
        EXPECT_EQ(caption("Form15", "Label2"), std::to_string(right));
        EXPECT_EQ(caption("Form15", "Label8"), std::to_string(right / 2)) << right << " right";
        EXPECT_EQ(caption("Form16", "Label8"), std::to_string(std::min(right, 10)))
            << right << " right";
    }
}

// Seven right, one wrong and twelve empty in part IV show 7/20 = 35%. One right in part V shows
// 1/10 = 10%. Each result window unloads when the training view opens.
TEST_P(HandIn, WordPartsInTrainingShowTheirShare) {
    trainingMode();
    for (int q = 36; q <= 42; ++q) typeAnswer(q, data.questionTable[q].rightAnswer);
    typeAnswer(43, "wrong");
    handIn("Command3");
    EXPECT_EQ(screen("Form49").currentCaption(), "Word Spelling");
    EXPECT_EQ(caption("Form49", "Label7"), "7");
    EXPECT_EQ(caption("Form49", "Label8"), "1");
    EXPECT_EQ(caption("Form49", "Label9"), "12");
    EXPECT_EQ(caption("Form49", "Label10"), "20");
    EXPECT_EQ(caption("Form49", "Label11"), " 35%");
    typeAnswer(56, data.questionTable[56].rightAnswer);
    handIn("Command4");
    EXPECT_EQ(screen("Form49").currentCaption(), "Word Form");
    EXPECT_EQ(caption("Form49", "Label10"), "10");
    EXPECT_EQ(caption("Form49", "Label11"), " 10%");
    EXPECT_FALSE(screen("Form15").loaded());
    EXPECT_FALSE(screen("Form16").loaded());
}

// The number keeps the red from the first hand-in. The emptied box still counts among the 20
// unanswered and scores nothing.
TEST_P(HandIn, EmptiedBoxKeepsItsColourButCountsAsUnanswered) {
    examMode();
    typeAnswer(40, data.questionTable[40].rightAnswer);
    handIn("Command3");
    typeAnswer(40, "");
    handIn("Command3");
    EXPECT_EQ(numberColour("Label66"), Red);
    EXPECT_EQ(caption("Form15", "Label6"), "20");
    EXPECT_EQ(caption("Form15", "Label8"), "0");
}

// ---------------------------------------------------------------- translation parts

const char* const PartSixGuide =
    "[评分参考]\r\n"
    "（1）基本语法错误（如动词时态、语态、虚拟语气、主谓一致、否定、疑问以及其他句型错误）或影响基"
    "本句意的重要用词错误扣1分。\r\n"
    "（2）非基本语法错误（如大写、标点等错误）以及不影响基本句意的用词错误每两处扣1分。本大题此类错"
    "误总扣分不超过3分。\r\n"
    "（3）拼写错误每两处扣1分。拼写错误本大题总扣分不超过3分。";

// The guide expected after the part VII answer in exam mode. Its lines are joined by CR LF, with
// no break after the last line.
const char* const PartSevenGuide =
    "[评分参考]\r\n"
    "短文英译汉的评分标准按译文质量分为15-13分、12-10分、9-7分、6-4分和3-"
    "1分五个档次。各档次标准如下：\r\n"
    "（1）15-13分。全文翻译正确或基本正确，汉语表达通顺。\r\n"
    "（2）12-10分。全文主要内容翻译正确或基本正确，汉语表达通顺，但有少数语句翻译错误。\r\n"
    "（3）9-7分。全文不少于一半的内容基本正确，汉语表达尚通顺，有一些语句翻译错误。\r\n"
    "（4）6-4分。少部分内容翻译基本正确，有较多的语句翻译错误。\r\n"
    "（5）3-1分。仅译对个别句子。\r\n"
    "（6）全文译错或译出零星单词或全文未译，不给分。\r\n"
    "（7）缺译的语句按完全译错处理。\r\n"
    "根据以上评分档次描述，评分可在相应的档次内上下浮动。";

// Each of keys a to e for questions 66 to 70 appears as "number.key", one per line, joined by CR
// LF.
std::string partSixAnswers() { return "66.a\r\n67.b\r\n68.c\r\n69.d\r\n70.e"; }

// In exam mode the view shows the answers, one CR LF, then the guide, and the focus goes to the
// score box Text2.
TEST_P(HandIn, PartSixScoringViewHasAnswersGuideAndFocus) {
    examMode();
    const char* keys[] = {"a", "b", "c", "d", "e"};
    for (int q = 66; q <= 70; ++q) data.questionTable[q].rightAnswer = keys[q - 66];
    handIn("Command5");
    EXPECT_TRUE(screen("Form33").visible());
    EXPECT_EQ(caption("Form33", "Text1"), partSixAnswers() + "\r\n" + PartSixGuide);
    EXPECT_EQ(screen("Form33").focusKey(), "Text2");
    EXPECT_TRUE(screen("Form33").find("Label1")->visible);
}

// Training hides the guide label and the score box, and closing the view leaves the part VI score
// at 0.
TEST_P(HandIn, PartSixAnswerViewShowsOnlyTheFiveSentences) {
    trainingMode();
    const char* keys[] = {"a", "b", "c", "d", "e"};
    for (int q = 66; q <= 70; ++q) data.questionTable[q].rightAnswer = keys[q - 66];
    handIn("Command5");
    EXPECT_EQ(caption("Form33", "Text1"), partSixAnswers());
    EXPECT_FALSE(screen("Form33").find("Label1")->visible);
    EXPECT_FALSE(screen("Form33").find("Text2")->visible);
    program.click("Form33", "Command1");
    EXPECT_EQ(data.examScores[exam::ChineseToEnglishScore], 0);
}

// The answer keeps its own line breaks. rfind with position 0 checks only that the text starts
// with the answer and the guide's first line.
TEST_P(HandIn, PartSevenViewsAndTheirLineBreaks) {
    data.questionTable[71].rightAnswer = "第一段\r\n第二段";
    trainingMode();
    handIn("Command6");
    EXPECT_EQ(caption("Form34", "Text1"), "第一段\r\n第二段");
    EXPECT_FALSE(screen("Form34").find("Text2")->visible);
    program.click("Form34", "Command1");
    examMode();
    handIn("Command6");
    const std::string text = caption("Form34", "Text1");
    EXPECT_EQ(text.rfind("第一段\r\n第二段\r\n[评分参考]\r\n短文英译汉", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\r\n根据以上评分档次描述，评分可在相应的档次内上下浮动。")) << text;
    // Every line of the guide, in order, with no break after the last.
    EXPECT_EQ(text, std::string("第一段\r\n第二段\r\n") + PartSevenGuide);
}

// A second hand-in keeps the typed 12 in the box, and closing the window stores it as the part VI
// score.
TEST_P(HandIn, TypedScoreSurvivesASecondHandIn) {
    examMode();
    handIn("Command5");
    program.type("Form33", "Text2", -1, "12");
    handIn("Command5");
    EXPECT_EQ(caption("Form33", "Text2"), "12");
    program.click("Form33", "Command1");
    EXPECT_EQ(data.examScores[exam::ChineseToEnglishScore], 12);
}

// Each translation window is first opened in training, where its score box is hidden. The exam
// hand-in after it must show the label and the box again and focus the box, so typing 9 stores 9
// for both parts.
TEST_P(HandIn, ExamHandInBringsBackTheScoreBoxOfATrainingWindow) {
    for (const char* button : {"Command5", "Command6"}) {
        const char* window = std::string(button) == "Command5" ? "Form33" : "Form34";
        trainingMode();
        handIn(button);
        ASSERT_FALSE(screen(window).find("Text2")->visible);
        examMode();
        handIn(button);
        EXPECT_TRUE(screen(window).find("Label1")->visible) << window;
        EXPECT_TRUE(screen(window).find("Text2")->visible) << window;
        EXPECT_EQ(screen(window).focusKey(), "Text2") << window;
        ASSERT_TRUE(program.type(window, "Text2", -1, "9"));
        program.click(window, "Command1");
    }
    EXPECT_EQ(data.examScores[exam::ChineseToEnglishScore], 9);
    EXPECT_EQ(data.examScores[exam::EnglishToChineseScore], 9);
}

// Choice and word parts follow the countdown caption: a button caption of 评析 still gives the exam
// window, and "退出 " with a space is not training. The translation parts follow their own button
// caption instead.
TEST_P(HandIn, ChoiceModeComesFromTheCountdownNotTheButton) {
    setMode("交卷", "评析");
    handIn("Command2");
    EXPECT_TRUE(screen("Form13").visible());
    setMode("退出 ", "评分");
    handIn("Command3");
    EXPECT_TRUE(screen("Form15").visible()) << "only exactly \"退出\" means training";
    setMode("退出", "评分");
    handIn("Command5");
    EXPECT_TRUE(screen("Form33").find("Text2")->visible) << "translations read their own button";
}

// Each suite runs on both paper screens, Form28 and Form27.
INSTANTIATE_TEST_SUITE_P(BothPapers, HandIn, testing::Values("Form28", "Form27"));
INSTANTIATE_TEST_SUITE_P(BothPapers, ChoiceAccuracy, testing::Values("Form28", "Form27"));
INSTANTIATE_TEST_SUITE_P(BothPapers, WordMarking, testing::Values("Form28", "Form27"));

}  // namespace
