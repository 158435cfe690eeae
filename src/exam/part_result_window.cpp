/*
 * Builds and runs the part result windows from one shared design, filled in from one of three
 * fixed variant records. Both buttons first copy the points shown in Label8 into the variant's
 * score slot. "关闭" then unloads the window, while the second button only hides it and hands over
 * to the analysis window Form9.
 */
#include "exam/part_result_window.h"

#include "exam/shared/number_conversion.h"

namespace exam {

namespace {

// Face name for the bold caption of the counts frame; the other faces come from the shared faces
// table.
constexpr const char* LiShu = "隶书";

}  // namespace

// Each accessor builds its record once, on first call. The initialisers are positional, so their
// order must follow the field order of PartResultVariant.
const PartResultVariant& choicePartResult() {
    // Choice variant: closing resets the part counter, and the analysis window appears where it
    // already stands, since no Top is given.
    static const PartResultVariant v{"Form13",       "选择题",
                                     2055,           2340,
                                     5610,           3975,
                                     "查看试题分析", ChoicePartsScore,
                                     true,           ChoiceAnalysisHint,
                                     std::nullopt};
    return v;
}

const PartResultVariant& wordSpellingResult() {
    // Word Spelling: the analysis window is moved to Left 7000 and Top 6000, and closing leaves
    // the part counter alone.
    static const PartResultVariant v{
        "Form15",
        "Word Spelling",
        3555,
        2850,
        5625,
        3975,
        "查看试题答案",
        WordSpellingScore,
        false,
        "单击答题卡上的题号（IV）可迅速查看Word Spelling试题及试题答案！",
        6000};
    return v;
}

const PartResultVariant& wordFormResult() {
    // Same as Word Spelling apart from the caption, width, height, hint, slot and an analysis Top
    // of 1500.
    static const PartResultVariant v{"Form16",
                                     "Word Form",
                                     3555,
                                     2850,
                                     5595,
                                     4020,
                                     "查看试题答案",
                                     WordFormScore,
                                     false,
                                     "单击答题卡上的题号（V）可迅速查看Word Form试题及试题答案！",
                                     1500};
    return v;
}

// Only the caption and geometry vary; the counts frame, legend and buttons sit at the same
// coordinates in all three variants.
ScreenDesign partResultDesign(const PartResultVariant& variant) {
    ScreenDesign d;
    d.caption = variant.caption;
    d.left = variant.left;
    d.top = variant.top;
    d.clientWidth = variant.clientWidth;
    d.clientHeight = variant.clientHeight;
    d.add(frame("Frame1")
              .text("考试结果统计")
              .at(120, 0, 5295, 2295)
              .fore(colors::Blue)
              .font(LiShu, 15, true));
    // Adds one label row inside Frame1, 255 high in 14.25-point Song; captions that are just the
    // label's name are placeholders for the hand-in to overwrite.
    auto row = [&](const char* name, const char* caption, int left, int top, int width) {
        d.add(label(name)
                  .in("Frame1")
                  .text(caption)
                  .at(left, top, width, 255)
                  .font(faces::Song, 14.25));
    };
    row("Label1", "做对题数：", 960, 480, 1455);
    row("Label2", "Label2", 2880, 480, 975);
    row("Label3", "做错题数：", 960, 840, 1455);
    row("Label4", "Label4", 2880, 840, 975);
    row("Label5", "未做题数：", 960, 1200, 1455);
    row("Label6", "Label6", 2880, 1200, 975);
    d.add(label("Label7")
              .in("Frame1")
              .text("选择题得分：")
              .at(840, 1680, 1815, 375)
              .font(faces::Song, 14.25, true));
    // storePoints reads this caption back, so whatever the hand-in writes here is what reaches the
    // score slot.
    d.add(label("Label8")
              .in("Frame1")
              .text("Label8")
              .at(2880, 1680, 1095, 375)
              .fore(colors::Red)
              .font(faces::Song, 14.25, true));
    d.add(label("Label129")
              .text(ResultLegend)
              .at(0, 2400, 5535, 855)
              .back(0xC0FFC0)
              .fore(0x40C0)
              .font(faces::Kai, 12));
    d.add(button("Command2").text(variant.secondButton).at(1320, 3480, 1335, 375));
    d.add(button("Command1").text("关闭").at(2880, 3480, 1335, 375));
    return d;
}

PartResultWindow::PartResultWindow(Program& program, std::string name,
                                   const PartResultVariant& variant)
    : Screen(program, std::move(name), partResultDesign(variant)), variant_(variant) {
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
}

// Assigns rather than adds, so storing from Command2 and later again from Command1 leaves the same
// value.
void PartResultWindow::storePoints() {
    // The conversion skips blanks anywhere, so trimming first changes nothing.
    data().examScores[variant_.slot] = toInt16(ctl("Label8").caption());
}

// "关闭": store the points and close. Only the choice window sends the paper
// screen's part counter back to the start.
void PartResultWindow::Command1_Click() {
    storePoints();
    if (variant_.closeResetsPartCounter) data().questionNo = 0;
    Hide();
    Unload();
}

// "查看试题分析" / "查看试题答案": store the points as "关闭" does, so a learner
// who goes on to the analysis keeps them in the total, then hand over to the
// analysis window. The window only hides, keeping its counts.
void PartResultWindow::Command2_Click() {
    storePoints();
    Hide();
    Screen& analysis = form("Form9");
    // Choice variant: the window is shown first and its hint is written after.
    if (!variant_.analysisTop) {
        analysis.Show();
        analysis.ctl("Text1").setText(variant_.hint);
        return;
    }
    // The text and position are set before Show, so a word variant's analysis window appears
    // already at Left 7000 and its own Top, for example 6000 for Word Spelling.
    analysis.ctl("Text1").setText(variant_.hint);
    analysis.setLeft(7000);
    analysis.setTop(*variant_.analysisTop);
    analysis.Show();
}

}  // namespace exam
