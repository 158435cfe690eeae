// The paper screens' design: the generated parts of the control table (card
// columns, answer boxes, number labels), the tab order, and what makes
// Form27 differ from Form28.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "exam/exam_paper_screen.h"

namespace {

using exam::ControlDesign;
using exam::ScreenDesign;

// Builds the first paper screen's design once, on first call, and hands every test the same static
// object, so the tests only read it and never change it.
const ScreenDesign& firstDesign() {
    static const ScreenDesign d = exam::examPaperDesign(exam::firstPaperScreen());
    return d;
}

// Searches the controls in order for both name and index; index -1 picks a control that is not
// part of an array. A missing control throws, so the calling test fails instead of reading a
// default.
const ControlDesign& control(const ScreenDesign& d, const std::string& name, int index = -1) {
    for (const auto& c : d.controls) {
        if (c.name == name && c.index == index) return c;
    }
    throw std::runtime_error("no control " + name);
}

// One column of the answer card: the question, the names of its number label and its cell array,
// the column's position in design units, and the number label's width and alignment.
struct ChoiceColumn {
    int question;
    const char* numberLabel;
    const char* cells;
    int left, top, numberWidth;
    exam::Align numberAlign;
};

class CardColumn : public testing::TestWithParam<ChoiceColumn> {};

// Cell k sits 240*k below the number label and shares its left edge. For question 1, the label's
// top is 240 and cells A to D stand at 480, 720, 960 and 1200.
TEST_P(CardColumn, NumberLabelAndItsFourCellsStandInOneColumn) {
    const ChoiceColumn& c = GetParam();
    const ControlDesign& number = control(firstDesign(), c.numberLabel);
    EXPECT_EQ(number.caption, "(" + std::to_string(c.question) + ")");
    EXPECT_EQ(number.container, "Frame3");
    EXPECT_EQ(number.left, c.left);
    EXPECT_EQ(number.top, c.top);
    EXPECT_EQ(number.width, c.numberWidth);
    EXPECT_EQ(number.height, 195);
    EXPECT_EQ(number.alignment, c.numberAlign);
    EXPECT_EQ(number.backColor, exam::colors::White);
    const char* letters[] = {"[A]", "[B]", "[C]", "[D]"};
    for (int k = 1; k <= 4; ++k) {
        const ControlDesign& cell = control(firstDesign(), c.cells, k);
        EXPECT_EQ(cell.caption, letters[k - 1]);
        EXPECT_EQ(cell.container, "Frame3");
        EXPECT_EQ(cell.left, c.left);
        EXPECT_EQ(cell.top, c.top + 240 * k);
        // Question 10 is the one exception: cells B to D are 255 wide, and every other cell is
        // 240.
        EXPECT_EQ(cell.width, (c.question == 10 && k > 1) ? 255 : 240) << "cell " << k;
        EXPECT_EQ(cell.height, 195);
        EXPECT_EQ(cell.alignment, exam::Align::Left);
        EXPECT_EQ(cell.backColor, exam::colors::White);
    }
}

using exam::Align;
// Up to question 4 the cell arrays are Label38 onward, and from question 5 they are Label77
// onward. Card rows start at top 240 and 1440, and number labels are 315 wide from question 10.
// Each case is named after its question, e.g. Question10.
INSTANTIATE_TEST_SUITE_P(
    Questions, CardColumn,
    testing::Values(ChoiceColumn{1, "Label8", "Label38", 600, 240, 240, Align::Right},
                    ChoiceColumn{4, "Label11", "Label41", 1680, 240, 240, Align::Right},
                    ChoiceColumn{5, "Label12", "Label77", 2040, 240, 240, Align::Left},
                    ChoiceColumn{9, "Label16", "Label81", 3480, 240, 240, Align::Left},
                    ChoiceColumn{10, "Label17", "Label82", 3840, 240, 315, Align::Right},
                    ChoiceColumn{11, "Label18", "Label83", 4560, 240, 315, Align::Right},
                    ChoiceColumn{18, "Label25", "Label90", 7080, 240, 315, Align::Right},
                    ChoiceColumn{19, "Label26", "Label91", 240, 1440, 315, Align::Right},
                    ChoiceColumn{20, "Label27", "Label92", 600, 1440, 315, Align::Right},
                    ChoiceColumn{21, "Label28", "Label93", 1320, 1440, 315, Align::Right},
                    ChoiceColumn{30, "Label37", "Label102", 4560, 1440, 315, Align::Right},
                    ChoiceColumn{31, "Label42", "Label103", 4920, 1440, 315, Align::Right},
                    ChoiceColumn{35, "Label46", "Label107", 6360, 1440, 315, Align::Right}),
    [](const auto& info) { return "Question" + std::to_string(info.param.question); });

// Cells are indexed 1 to 4 for A to D, so any label with index 0 is reported by its name, even one
// outside the card.
TEST(CardColumn, NoCellArrayHasAnElementZero) {
    for (const auto& c : firstDesign().controls) {
        if (c.kind == exam::ControlKind::Label && c.index == 0) ADD_FAILURE() << c.name << "(0)";
    }
}

// numberLabel is an empty string only for question 71, whose box has no number label.
struct WrittenQuestion {
    int question;
    const char* box;
    const char* numberLabel;  // "" for none
    int left, top, width, height;
};

class AnswerBox : public testing::TestWithParam<WrittenQuestion> {};

// Answer boxes sit on the form, not in a frame. Each number label is 255 square, shares the box's
// top and stands 240 to its left. For question 36, box left 8160 puts Label57 at 7920.
TEST_P(AnswerBox, BoxIsEditableAndItsNumberStands240ToTheLeft) {
    const WrittenQuestion& w = GetParam();
    const ControlDesign& box = control(firstDesign(), w.box);
    EXPECT_EQ(box.kind, exam::ControlKind::TextBox);
    EXPECT_EQ(box.container, "");
    EXPECT_EQ(box.left, w.left);
    EXPECT_EQ(box.top, w.top);
    EXPECT_EQ(box.width, w.width);
    EXPECT_EQ(box.height, w.height);
    EXPECT_TRUE(box.multiLine);
    EXPECT_TRUE(box.verticalScroll);
    EXPECT_FALSE(box.locked);
    EXPECT_EQ(box.caption, "");
    // An empty label name skips the number checks, as for question 71.
    if (*w.numberLabel) {
        const ControlDesign& number = control(firstDesign(), w.numberLabel);
        EXPECT_EQ(number.caption, std::to_string(w.question) + ".");
        EXPECT_EQ(number.left, w.left - 240);
        EXPECT_EQ(number.top, w.top);
        EXPECT_EQ(number.width, 255);
        EXPECT_EQ(number.height, 255);
    }
}

// The box columns stand 1800 apart, at 8160, 9960, 11760 and 13560. Text18 is skipped, so question
// 52 is Text17 and question 53 is Text19. Questions 66 and 70 get full-width boxes 6855 wide, and
// question 71 gets a box 7095 by 735 with no number.
INSTANTIATE_TEST_SUITE_P(
    Questions, AnswerBox,
    testing::Values(WrittenQuestion{36, "Text1", "Label57", 8160, 3240, 1455, 375},
                    WrittenQuestion{39, "Text4", "Label65", 13560, 3240, 1455, 375},
                    WrittenQuestion{43, "Text8", "Label1", 13560, 3600, 1455, 375},
                    WrittenQuestion{44, "Text9", "Label5", 8160, 3960, 1455, 375},
                    WrittenQuestion{52, "Text17", "Label56", 8160, 4680, 1455, 375},
                    WrittenQuestion{53, "Text19", "Label58", 9960, 4680, 1455, 375},
                    WrittenQuestion{55, "Text21", "Label70", 13560, 4680, 1455, 375},
                    WrittenQuestion{56, "Text22", "Label71", 8160, 5640, 1455, 375},
                    WrittenQuestion{62, "Text28", "Label108", 11760, 6000, 1455, 375},
                    WrittenQuestion{65, "Text31", "Label111", 9960, 6360, 1455, 375},
                    WrittenQuestion{66, "Text32", "Label112", 8160, 6960, 6855, 375},
                    WrittenQuestion{70, "Text36", "Label116", 8160, 8400, 6855, 375},
                    WrittenQuestion{71, "Text37", "", 7920, 9360, 7095, 735}),
    [](const auto& info) { return "Question" + std::to_string(info.param.question); });

// Turns a list of literal names into strings, so they compare with the keys that tabOrderOf
// returns.
std::vector<std::string> keys(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

// Text1 to Text37 without the part view Text18.
std::vector<std::string> textBoxes(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) {
        // Skipping 18 means textBoxes(1, 37) gives 36 names.
        if (n != 18) out.push_back("Text" + std::to_string(n));
    }
    return out;
}

// The focus order the design gives: every control that can take the focus
// must have its place.
std::vector<std::string> tabOrderOf(const ScreenDesign& d) {
    // Only text boxes and command buttons are counted. A missing tab place is a non-fatal
    // expectation, so the order is still built and compared. Sorting the pairs orders by tabIndex,
    // and equal indexes fall back to the key.
    std::vector<std::pair<int, std::string>> order;
    for (const auto& c : d.controls) {
        const bool focusable =
            c.kind == exam::ControlKind::TextBox || c.kind == exam::ControlKind::CommandButton;
        if (!focusable) continue;
        EXPECT_GE(c.tabIndex, 0) << exam::controlKey(c.name, c.index) << " has no tab place";
        order.emplace_back(c.tabIndex, exam::controlKey(c.name, c.index));
    }
    std::sort(order.begin(), order.end());
    std::vector<std::string> out;
    for (auto& [index, key] : order) out.push_back(key);
    return out;
}

// Joins the lists in the order given, keeping any duplicates.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Both paper screens: question by question upwards, 36 to the part VII box,
// as the hint on the screen says, so Tab from the box that a part display
// focuses stays in that part; then the hand-ins, the part view and its
// buttons.
TEST(TabOrder, BothPaperScreensRunUpFromQuestion36) {
    // The 36 answer boxes come first, then the hand-in buttons Command3 to Command6, then the part
    // view Text18, the two step buttons and Command2.
    const auto expected =
        concat({textBoxes(1, 37), keys({"Command3", "Command4", "Command5", "Command6"}),
                keys({"Text18", "Command1(0)", "Command1(1)", "Command2"})});
    EXPECT_EQ(tabOrderOf(firstDesign()), expected);
    EXPECT_EQ(tabOrderOf(exam::examPaperDesign(exam::secondPaperScreen())), expected);
}

// Same controls, captions, places, colours and fonts, and the same keyboard
// order; only the window's background differs.
TEST(SecondPaperScreen, SharesEveryControlOfTheFirst) {
    // The second design is built fresh and compared with the cached first one.
    const ScreenDesign second = exam::examPaperDesign(exam::secondPaperScreen());
    EXPECT_EQ(firstDesign().backColor, exam::colors::Highlight3D);
    EXPECT_EQ(second.backColor, exam::colors::White);
    EXPECT_EQ(second.caption, firstDesign().caption);
    // Stops here on a count mismatch, so the loop below never indexes past the shorter list.
    ASSERT_EQ(second.controls.size(), firstDesign().controls.size());
    // Compares entries by position, so the two designs must list their controls in the same order
    // and not merely hold the same set.
    for (std::size_t i = 0; i < second.controls.size(); ++i) {
        const ControlDesign& a = firstDesign().controls[i];
        const ControlDesign& b = second.controls[i];
        EXPECT_EQ(exam::controlKey(a.name, a.index), exam::controlKey(b.name, b.index));
        EXPECT_EQ(a.caption, b.caption);
        EXPECT_EQ(a.container, b.container);
        EXPECT_EQ(std::tie(a.left, a.top, a.width, a.height),
                  std::tie(b.left, b.top, b.width, b.height));
        EXPECT_EQ(a.backColor, b.backColor);
        EXPECT_EQ(a.foreColor, b.foreColor);
        // Fonts are compared only on whether one is set, not on its contents.
        EXPECT_EQ(a.fontSpec.has_value(), b.fontSpec.has_value());
        EXPECT_EQ(a.tabIndex, b.tabIndex) << exam::controlKey(a.name, a.index);
    }
}

// 35 number labels and 140 cells, 35 box numbers and 36 boxes, the part
// view, 2 step buttons, 5 hand-ins, 7 tabs, 12 captions and hints, 2 frames.
TEST(Design, HoldsEveryControlOnce) {
    // The parts add up to 275 controls: 35 + 140 = 175, + 35 = 210, + 36 = 246, then + 1 + 2 + 5 +
    // 7 + 12 + 2.
    EXPECT_EQ(firstDesign().controls.size(), 35u + 140 + 35 + 36 + 1 + 2 + 5 + 7 + 12 + 2);
    ASSERT_EQ(firstDesign().menus.size(), 1u);
    EXPECT_EQ(firstDesign().menus[0].name, "popmenu");
    ASSERT_EQ(firstDesign().menus[0].items.size(), 1u);
    EXPECT_EQ(firstDesign().menus[0].items[0].caption, "内容不可复制");
}

}  // namespace
