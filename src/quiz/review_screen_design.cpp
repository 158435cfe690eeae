// The review screen's design: the chapter line, the three-row answer card
// with its legend, the results and the conclusion, and the review box with
// its stepping buttons.
#include <string>

#include "quiz/quiz_card_layout.h"
#include "quiz/quiz_chapters.h"
#include "quiz/review_screen.h"

namespace quiz {

using namespace exam;

namespace {

// The same value as the quiz's answer-cell tint, so the letters markInto copies over sit on the
// same colour.
constexpr Color CellTint = 0xC0E0FF;
// The number cells start in this colour; markInto recolours only a chapter's first N, so a
// 10-question chapter leaves columns 11 to 40 in it.
constexpr Color UnmarkedMagenta = 0xFF00FF;
constexpr Color LegendCyan = 0xFFFF00;
constexpr Color LegendInk = 0x0000C0;
constexpr Color DividerGreen = colors::Green;
constexpr Color TitleBarText = 0x80000009;
constexpr Color BackOrange = 0x0080FF;

// Column k starts at 1440 + 240 × (k − 1): column 40 starts at 10800 and ends at 11055, inside
// Frame3's 11175 width; the 255-wide cells overlap their neighbours by 15.
constexpr int CardLeft = 1440;
constexpr int CardStep = 240;
constexpr int CellSize = 255;

constexpr const char* Legend =
    "说明：题号底纹为红色----表示做对的题；黄色----表示做错的题；粉色----表示未做的题";

void addChapterLine(ScreenDesign& d) {
    d.add(frame("Frame1").at(240, 0, 11175, 735));
    d.add(label("Label1")
              .in("Frame1")
              .text("本次测验评析章节：")
              .at(2520, 240, 2775, 375)
              .back(colors::White)
              .fore(colors::WindowText)
              .font(faces::Hei, 14.25)
              .right());
    // Label2 gets no design text: markInto writes the chapter into it, and ReviewCellClick
    // compares it with the computer-fundamentals chapter names.
    d.add(label("Label2")
              .in("Frame1")
              .at(5280, 240, 2895, 375)
              .back(TitleBarText)
              .font(faces::Kai, 14.25, true)
              .bordered());
}

void addAnswerCard(ScreenDesign& d) {
    auto rowTitle = [&](const char* name, const char* caption, int top) {
        // Titles 1095 wide end at 1335, short of the first column at 1440; the quiz's 375-wide
        // titles let its card start at 720.
        d.add(label(name).in("Frame3").text(caption).at(240, top, 1095, CellSize).right());
    };
    rowTitle("Label8", "题号", 360);
    rowTitle("Label10", "你选择的答案", 600);
    rowTitle("Label104", "本题正确答案", 840);
    for (int k = 1; k <= CardColumns; ++k) {
        const int left = CardLeft + CardStep * (k - 1);
        // These names are the ones the constructor binds ReviewCellClick to, column by column, and
        // that markInto colours.
        d.add(label(card::reviewNumberCell(k))
                  .in("Frame3")
                  .text(std::to_string(k))
                  .at(left, 360, CellSize, CellSize)
                  .back(UnmarkedMagenta)
                  .center());
        d.add(label(card::reviewAnswerCell(k))
                  .in("Frame3")
                  .at(left, 600, CellSize, CellSize)
                  .back(CellTint)
                  .center()
                  .bordered());
        // markInto fills this row for all 40 columns from the question table, past the chapter's N
        // too.
        d.add(label(card::reviewKeyCell(k))
                  .in("Frame3")
                  .at(left, 840, CellSize, CellSize)
                  .back(CellTint)
                  .center()
                  .bordered());
    }
    d.add(label("Label105")
              .in("Frame3")
              .text(Legend)
              .at(360, 1200, 7455, 255)
              .back(LegendCyan)
              .fore(LegendInk));
    // The dividers at 1560 and 3000 frame the results; QuestionDisplay spans 1620 to 2940 within
    // them.
    d.add(line("Line1", 120, 1560, 11040, 1560).in("Frame3").fore(DividerGreen));
    d.add(line("Line2", 120, 3000, 11040, 3000).in("Frame3").fore(DividerGreen));
}

void addResults(ScreenDesign& d) {
    d.add(label("Label150")
              .in("Frame3")
              .text("测验结果")
              .at(480, 2040, 855, 735)
              .font(faces::Kai, 14.25)
              .center()
              .bordered());
    auto result = [&](const char* heading, const char* caption, const char* value, int left,
                      int headingWidth) {
        d.add(label(heading)
                  .in("Frame3")
                  .text(caption)
                  .at(left, 1920, headingWidth, 255)
                  .font(faces::Song, 12)
                  .center());
        d.add(label(value)
                  .in("Frame3")
                  .at(left, 2280, 1095, 495)
                  .fore(colors::Red)
                  .font(faces::Kai, 12, true)
                  .center()
                  .bordered());
    };
    // The value labels Label106, Label108, Label110 and Label157 are the ones markInto writes the
    // right, wrong and unanswered counts and the score into.
    result("Label107", "做对题数", "Label106", 2520, 975);
    result("Label109", "做错题数", "Label108", 4200, 1095);
    result("Label111", "未做题数", "Label110", 6120, 975);
    result("Label151", "测验得分", "Label157", 8040, 1095);
    d.add(label("Label139")
              .in("Frame3")
              .text("结论")
              .at(480, 3480, 855, 375)
              .font(faces::Kai, 14.25)
              .center()
              .bordered());
    // markInto writes the conclusion here, or empties it when the chapter text names no chapter.
    d.add(textBox("Text1")
              .in("Frame3")
              .at(2040, 3240, 7935, 855)
              .font(faces::Kai, 14.25, true)
              .multiLineText()
              .tab(1));
    // Between the two dividers, over the results; hidden until a number
    // cell gives it text.
    d.add(label(QuestionDisplay)
              .in("Frame3")
              .at(120, 1620, 10920, 1320)
              .back(colors::White)
              .font(faces::Kai, 12)
              .bordered()
              .hidden());
}

void addReviewBox(ScreenDesign& d) {
    d.add(frame("Frame2").at(240, 5040, 11175, 2895));
    d.add(label("Label140")
              .in("Frame2")
              .text("试题评析")
              .at(600, 720, 735, 735)
              .font(faces::Kai, 14.25)
              .bordered());
    // Text2 holds the hint set on load and by the quiz's 评析, and the question lines cmd_Click
    // joins with the right answer.
    d.add(textBox("Text2").in("Frame2").at(1680, 240, 9135, 1695).multiLineText().tab(4));
    d.add(frame("Frame4").in("Frame2").at(4440, 2040, 2415, 735));
    // The indexes 0 and 1 are what cmd_Click tells 上一题 and 下一题 apart by.
    d.add(button("cmd").idx(0).in("Frame4").text("上一题").at(240, 240, 855, 375).tab(2));
    d.add(button("cmd").idx(1).in("Frame4").text("下一题").at(1320, 240, 855, 375).tab(3));
}

}  // namespace

ScreenDesign reviewScreenDesign() {
    ScreenDesign d;
    d.caption = " 评析";
    d.clientWidth = 11565;
    d.clientHeight = 8490;
    d.left = 2040;
    d.top = 2325;
    d.fixedSize();
    addChapterLine(d);
    // Frame3 holds the card, the results and the conclusion, which the two helpers after it place
    // in it.
    d.add(frame("Frame3").at(240, 720, 11175, 4215));
    addAnswerCard(d);
    addResults(d);
    addReviewBox(d);
    // Command5 is bound to Command5_Click, which the close box also leads to.
    d.add(button("Command5")
              .text("返回")
              .at(10680, 8040, 615, 375)
              .back(BackOrange)
              .font(faces::Kai, 10.5)
              .graphicalStyle()
              .tab(0));
    return d;
}

}  // namespace quiz
