// The designs of the practice screens and the variants that set them apart.
#include "practice/practice_screen.h"
#include "practice/practice_texts.h"
#include "practice/written_answer.h"

namespace practice {

using namespace exam;

namespace {

// Background of the single-choice verdict box and of the written drills' "答案" button.
constexpr Color VerdictSand = 0x80C0FF;
// Background of "分析" and of every drill's "返回" button.
constexpr Color ButtonOrange = 0x0080FF;

// Form6 shows this when "上一题" is clicked at question 1 or before; cmd_Click then leaves the number
// where it is.
constexpr const char* FirstQuestionNotice =
    "如果想重做本套题，请单击“下一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择其他类型习题进行训练。";
// Form8's counterpart, differing only in its last sentence, which names the two other question
// types.
constexpr const char* SecondDrillFirstQuestionNotice =
    "如果想重做本套题，请单击“下一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择“填空题”或“操作题”进行训练。";
// The end-of-set notices; the third has "！，" where the others have "！".
constexpr const char* SetDoneOtherTypes = texts::EndOfSetNotice;
// Form6 picks its end notice by the section's endNotice: 0 gives SetDoneOtherTypes, 1 this one, 2
// the comma one, and any number past the list falls back to its last entry, the comma one.
constexpr const char* SetDoneNamedTypes =
    "本套选择题已做完！如果想重做，请单击“上一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择“填空题”或“操作题”习题类型进行训练。";
// Form8's only end notice, so every Form8 section ends with it, whatever its endNotice says.
constexpr const char* SetDoneNamedTypesComma =
    "本套选择题已做完！，如果想重做，请单击“上一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择“填空题”或“操作题”习题类型进行训练。";

// The key captions across the top, the type list and the set list: what
// every practice screen shows above its question area.
void addKeyArea(ScreenDesign& d, int chapterLeft, int lineX1, int sectionLeft, int sectionWidth,
                int typeTop) {
    // Label3 and Label4 hold the key that shownSection reads back together with the set list's
    // index, so what the openers write into them has to match the bank's chapter and section
    // names.
    d.add(frame("Frame2").at(120, 0, 8535, 1455));
    d.add(label("Label3")
              .in("Frame2")
              .text("Label3")
              .at(chapterLeft, 360, 3015, 735)
              .font(faces::Kai, 18)
              .center());
    // The dash between the two captions is 1080 long, level with their middle (360 + 735 / 2 ≈
    // 720); on Form6 it runs from 3960 to 5040, in the gap between Label3's right edge at 3735 and
    // Label4's left edge at 5280.
    d.add(line("Line1", lineX1, 720, lineX1 + 1080, 720).in("Frame2"));
    d.add(label("Label4")
              .in("Frame2")
              .text("Label4")
              .at(sectionLeft, 360, sectionWidth, 735)
              .font(faces::Kai, 18)
              .center());
    // Heading over the type list; the drills with stepLeftAlignsTypeLabel turn it to the left on
    // every step.
    d.add(
        label("Label2").text("习题类型").at(8880, typeTop, 1095, 255).font(faces::Song, 12, true));
    // Frame1 is the question area that most of the question, answer and help controls below are
    // placed in.
    d.add(frame("Frame1").at(120, 1560, 9855, 4095));
}

// Always named Label1: on the single-choice drills List1_Click centres it and writes the set's
// start prompt into it, so the question box and the set prompt share this one label.
ControlDesign questionLabel(std::string caption, double points) {
    return label("Label1")
        .in("Frame1")
        .text(std::move(caption))
        .at(120, 240, 8295, 1095)
        .font(faces::Song, points, true)
        .back(colors::WindowBackground)
        .fore(colors::WindowText)
        .bordered();
}

// Text1 is the single-choice verdict box: Optbutton_Click writes "正确" or "错误" into it, and every
// step empties it as the variant's answerBox.
ControlDesign verdictBox() {
    return textBox("Text1")
        .in("Frame1")
        .at(8640, 240, 975, 615)
        .font(faces::Kai, 18, true)
        .back(VerdictSand)
        .center();
}

// Takes a button already named (and indexed) by the caller, so Form6 and Form8 get Command1 while
// Form5 gets member 2 of its step array.
ControlDesign analysisButton(ControlDesign b) {
    return b.in("Frame1")
        .text("分析")
        .at(8640, 960, 975, 375)
        .font(faces::Hei, 10.5, true)
        .back(ButtonOrange)
        .graphicalStyle();
}

// Form6 and Form8 differ in the question label's size and in Form6 taking
// the first tab stop on its last option.
ScreenDesign singleChoiceDesign(double questionPoints, bool lastOptionFirst) {
    // Tab order, worked through: with lastOptionFirst (Form6) tabShift is 1, so the fourth option
    // takes stop 0, 上一题 1, 下一题 2, Combo3 3, List1 4, 返回 5, the verdict box 6 and options one to
    // three 7 to 9. On Form8 上一题 starts at 0 and the options take 6 to 9. "分析" keeps 10 on both.
    ScreenDesign d;
    d.caption = "单项选择题";
    d.clientWidth = 10140;
    d.clientHeight = 6600;
    d.border = WindowBorder::FixedSingle;
    d.maxButton = false;
    addKeyArea(d, 720, 3960, 5280, 3015, 120);
    const int tabShift = lastOptionFirst ? 1 : 0;
    d.add(comboBox("Combo3").at(8760, 480, 1215, 300).tab(2 + tabShift));
    d.add(listBox("List1").at(8760, 840, 1215, 600).tab(3 + tabShift));
    // Starts centred at the design size; every step turns it to the left at 14 pt, so Form6's 15
    // pt and Form8's 18 pt hold only until the first step.
    d.add(questionLabel("提示:请单击“下一题”按钮开始做第一套题", questionPoints).center());
    for (int i = 0; i < 4; ++i) {
        const int tab = lastOptionFirst && i == 3 ? 0 : 6 + i + tabShift;
        // Rows 600 apart, with tops 1560, 2160, 2760 and 3360; the index is what Optbutton_Click
        // checks against the question's right option.
        d.add(option("Optbutton")
                  .idx(i)
                  .in("Frame1")
                  .text(texts::OptionPlaceholders[i])
                  .at(120, 1560 + 600 * i, 8295, 495)
                  .tab(tab));
    }
    d.add(verdictBox().tab(5 + tabShift));
    d.add(analysisButton(button("Command1")).tab(10));
    d.add(frame("Frame3").at(3720, 5760, 2295, 735));
    // The idx values 0 and 1 are the index cmd_Click receives, matching PreviousQuestion and
    // NextQuestion.
    d.add(button("cmd").idx(0).in("Frame3").text("上一题").at(240, 240, 855, 375).tab(tabShift));
    d.add(
        button("cmd").idx(1).in("Frame3").text("下一题").at(1200, 240, 855, 375).tab(1 + tabShift));
    // Command5 is the returnButton that Form6 and Form8 name.
    d.add(button("Command5")
              .text("返回")
              .at(9240, 6120, 735, 375)
              .font(faces::Kai, 9)
              .back(ButtonOrange)
              .graphicalStyle()
              .tab(4 + tabShift));
    return d;
}

}  // namespace

// Form6 has a 15 pt question label, and its fourth option comes first in the tab order.
ScreenDesign firstSingleChoiceDesign() { return singleChoiceDesign(15, true); }
ScreenDesign secondSingleChoiceDesign() { return singleChoiceDesign(18, false); }

ScreenDesign multipleChoiceDesign() {
    ScreenDesign d;
    d.caption = "多项选择题";
    d.clientWidth = 10140;
    d.clientHeight = 6540;
    d.border = WindowBorder::FixedSingle;
    d.maxButton = false;
    // The chapter caption starts further left, at 240, the section caption is wider, at 3495, and
    // the type heading sits lower, at 240.
    addKeyArea(d, 240, 3480, 4800, 3495, 240);
    d.add(button("Command3")
              .text("返回")
              .at(9120, 6000, 735, 375)
              .font(faces::Kai, 10.5)
              .back(ButtonOrange)
              .graphicalStyle()
              .tab(0));
    // Form5 binds no click to its set list, but shownSection still reads the selected index as
    // part of the key.
    d.add(listBox("List1").at(8760, 960, 1215, 600).tab(1));
    d.add(comboBox("Combo3").at(8760, 600, 1215, 300).tab(2));
    d.add(questionLabel("", 15));
    d.add(verdictBox().tab(5));
    // Member 2 of the step array: Form5 has no analysisButton, so this click reaches cmd_Click
    // with index 2, which moves no number and shows the same question again.
    d.add(analysisButton(button("Command1").idx(2)).tab(10));
    // All four boxes carry the first placeholder until a question is shown.
    for (int i = 0; i < 4; ++i) {
        // The Check array is Form5's answers: each step unchecks all four through clearAnswers,
        // and showQuestion writes the question's options over the placeholder.
        d.add(checkBox("Check")
                  .idx(i)
                  .in("Frame1")
                  .text(texts::OptionPlaceholders[0])
                  .at(240, 1680 + 600 * i, 8175, 255)
                  .tab(6 + i));
    }
    d.add(frame("Frame3").at(3840, 5760, 2415, 735));
    d.add(button("Command1").idx(0).in("Frame3").text("上一题").at(240, 240, 855, 375).tab(3));
    d.add(button("Command1").idx(1).in("Frame3").text("下一题").at(1320, 240, 855, 375).tab(4));
    return d;
}

namespace {

// Background of "图示".
constexpr Color FigureYellow = colors::Yellow;

// The frame of "图示" and "答案" beside the written drills' boxes.
void addHelpButtons(ScreenDesign& d, int figureTab, int keyTab) {
    // On Form7, Command3 is the variant's analysisButton, which opens Form9 with the model answer,
    // and Command2 is its own figure button; on Form26 both are own buttons bound to the essay
    // handlers.
    d.add(frame("Frame3").in("Frame1").at(8640, 1080, 1095, 2175));
    d.add(button("Command2")
              .in("Frame3")
              .text("图示")
              .at(240, 600, 615, 375)
              .back(FigureYellow)
              .graphicalStyle()
              .tab(figureTab));
    d.add(button("Command3")
              .in("Frame3")
              .text("答案")
              .at(240, 1440, 615, 375)
              .back(VerdictSand)
              .graphicalStyle()
              .tab(keyTab));
}

// Form26 passes 13 and 12, so its 下一题 comes before 上一题 in the tab order.
void addStepButtons(ScreenDesign& d, int frameLeft, int previousTab, int nextTab) {
    d.add(frame("Frame5").at(frameLeft, 5760, 2415, 735));
    d.add(button("cmd").idx(0).in("Frame5").text("上一题").at(240, 240, 855, 375).tab(previousTab));
    d.add(button("cmd").idx(1).in("Frame5").text("下一题").at(1320, 240, 855, 375).tab(nextTab));
}

// Command8 is the returnButton of both written drills.
ControlDesign writtenReturnButton() {
    return button("Command8")
        .text("返回")
        .at(9240, 6120, 735, 375)
        .font(faces::Kai, 9)
        .back(ButtonOrange)
        .graphicalStyle();
}

// Also named Label1, but on the written drills the shown List1_Click never writes it: Form7 binds
// no set-list click and Form26's only moves the focus, and their questions go to Label5 or Text1.
ControlDesign instruction(std::string caption) {
    return label("Label1")
        .in("Frame1")
        .text(std::move(caption))
        .at(120, 240, 9615, 375)
        .font(faces::Kai, 12)
        .bordered();
}

}  // namespace

// The answer box comes first in the tab order, so the learner can write at
// once.
ScreenDesign shortAnswerDesign() {
    ScreenDesign d;
    d.caption = "简答题";
    d.clientWidth = 10140;
    d.clientHeight = 6600;
    d.left = 2055;
    d.top = 2340;
    addKeyArea(d, 240, 3480, 4800, 3495, 120);
    d.add(comboBox("Combo3").at(8760, 480, 1215, 300).tab(5));
    d.add(listBox("List1").at(8760, 840, 1215, 600).tab(4));
    d.add(instruction("  请在下面文本框中回答简答题："));
    // Label5 is Form7's questionBox; each step that finds a question replaces this hint with the
    // question text.
    d.add(label("Label5")
              .in("Frame1")
              .text("提示:请单击“下一题”按钮开始做第一套题")
              .at(120, 720, 8295, 615)
              .font(faces::Song, 15, true)
              .back(colors::WindowBackground)
              .fore(colors::WindowText)
              .bordered()
              .center());
    // The one-line answer box: every step empties it as the answerBox and returns the focus to it
    // as the stepFocus.
    d.add(textBox("Text1").in("Frame1").at(120, 1320, 8295, 2535).tab(0));
    // Tab stops come out as Text1 0, 答案 1, 图示 2, 返回 3, List1 4, Combo3 5 and the step buttons 6
    // and 7.
    addHelpButtons(d, 2, 1);
    addStepButtons(d, 3600, 6, 7);
    d.add(writtenReturnButton().tab(3));
    return d;
}

ScreenDesign essayDesign() {
    ScreenDesign d;
    d.caption = "论述题";
    d.clientWidth = 10155;
    d.clientHeight = 6555;
    d.left = 2055;
    d.top = 2340;
    addKeyArea(d, 240, 3480, 4800, 3495, 120);
    addStepButtons(d, 3720, 13, 12);
    // Text2 is Form26's answerBox and stepFocus, so every step empties and focuses it.
    d.add(textBox("Text2").in("Frame1").at(120, 2160, 8295, 1815).multiLineText().tab(10));
    // Form26's questionBox: each step sets it to the left at 10 pt before writing the question,
    // and a List1 click only moves the focus here.
    d.add(textBox("Text1")
              .in("Frame1")
              .text("请单击“下一题”按钮开始做题！\r\n")
              .at(120, 600, 8295, 1575)
              .multiLineText()
              .center()
              .font(faces::Song, 18, true)
              .tab(8));
    addHelpButtons(d, 6, 7);
    d.add(instruction("  请在下面文本框中(或在纸上）回答下面应用题："));
    d.add(writtenReturnButton().tab(3));
    d.add(listBox("List1").at(8760, 840, 1215, 600).tab(1));
    d.add(comboBox("Combo3").at(8760, 480, 1215, 300).tab(0));
    return d;
}

// Built on the first call in a function-local static, so the references that PracticeScreen keeps
// to its variant stay valid for the rest of the program; the order is also the order in which the
// screens are registered.
const std::vector<PracticeVariant>& practiceVariants() {
    static const std::vector<PracticeVariant> variants{
        {.name = "Form6",
         .design = firstSingleChoiceDesign,
         .bank = firstSingleChoiceDrill,
         .stepButtons = "cmd",
         .returnButton = "Command5",
         .answers = "Optbutton",
         .questionBox = "Label1",
         .answerBox = "Text1",
         .analysisButton = "Command1",
         .checksAnswers = true,
         .firstQuestionNotice = FirstQuestionNotice,
         .endNotices = {SetDoneOtherTypes, SetDoneNamedTypes, SetDoneNamedTypesComma},
         .stepQuestionPoints = 14,
         .stepLeftAlignsTypeLabel = false,
         .stepFocus = nullptr,
         .setListClick = SetListClick::RestartSet,
         .setPrompts = {},
         .returnResetsCounter = true,
         .returnUnloads = {"Form6"},
         .returnsToChooser = false,
         .ownButtons = {}},
        // Leaving from the second drill discards both single-choice screens.
        {.name = "Form8",
         .design = secondSingleChoiceDesign,
         .bank = secondSingleChoiceDrill,
         .stepButtons = "cmd",
         .returnButton = "Command5",
         .answers = "Optbutton",
         .questionBox = "Label1",
         .answerBox = "Text1",
         .analysisButton = "Command1",
         .checksAnswers = true,
         .firstQuestionNotice = SecondDrillFirstQuestionNotice,
         .endNotices = {SetDoneNamedTypesComma},
         .stepQuestionPoints = 14,
         .stepLeftAlignsTypeLabel = false,
         .stepFocus = nullptr,
         .setListClick = SetListClick::RestartSet,
         .setPrompts = {texts::FirstSetPrompt, texts::SecondSetPrompt},
         .returnResetsCounter = true,
         .returnUnloads = {"Form6", "Form8"},
         .returnsToChooser = false,
         .ownButtons = {}},
        // The multiple-choice drill shows both ends with the same notice,
        // marks nothing, and has no set-list click; the next opener resets
        // the counter.
        {.name = "Form5",
         .design = multipleChoiceDesign,
         .bank = multipleChoiceDrill,
         .stepButtons = "Command1",
         .returnButton = "Command3",
         .answers = "Check",
         .questionBox = "Label1",
         .answerBox = "Text1",
         .analysisButton = nullptr,
         .checksAnswers = false,
         .firstQuestionNotice = SetDoneOtherTypes,
         .endNotices = {SetDoneOtherTypes},
         .stepQuestionPoints = 0,
         .stepLeftAlignsTypeLabel = true,
         .stepFocus = "Text1",
         .setListClick = SetListClick::None,
         .setPrompts = {},
         .returnResetsCounter = false,
         .returnUnloads = {"Form5"},
         .returnsToChooser = false,
         .ownButtons = {}},
        // The short-answer drill: the question in a label, the learner's
        // answer in a one-line box; "答案" opens the analysis window with the
        // model answer, "图示" the one diagram answer's window. It leaves
        // the counter to the next opener.
        {.name = "Form7",
         .design = shortAnswerDesign,
         .bank = shortAnswerDrill,
         .stepButtons = "cmd",
         .returnButton = "Command8",
         .answers = nullptr,
         .questionBox = "Label5",
         .answerBox = "Text1",
         .analysisButton = "Command3",
         .checksAnswers = false,
         .firstQuestionNotice = texts::EndOfSetNotice,
         .endNotices = {texts::EndOfSetNotice},
         .stepQuestionPoints = 0,
         .stepLeftAlignsTypeLabel = true,
         .stepFocus = "Text1",
         .setListClick = SetListClick::None,
         .setPrompts = {},
         .returnResetsCounter = false,
         .returnUnloads = {"Form7"},
         .returnsToChooser = true,
         .ownButtons = {{"Command2", shortAnswerFigure_Click}}},
        // The essay drill: the question in a text box that the first step
        // turns to 10 pt, left-aligned, the answer in a second box;
        // "图示" and "答案" follow the rows of the essay bank.
        {.name = "Form26",
         .design = essayDesign,
         .bank = essayDrill,
         .stepButtons = "cmd",
         .returnButton = "Command8",
         .answers = nullptr,
         .questionBox = "Text1",
         .answerBox = "Text2",
         .analysisButton = nullptr,
         .checksAnswers = false,
         .firstQuestionNotice = texts::EndOfSetNotice,
         .endNotices = {texts::EndOfSetNotice},
         .stepQuestionPoints = 10,
         .stepLeftAlignsTypeLabel = true,
         .stepFocus = "Text2",
         .setListClick = SetListClick::FocusQuestionBox,
         .setPrompts = {},
         .returnResetsCounter = false,
         .returnUnloads = {"Form26"},
         .returnsToChooser = true,
         .ownButtons = {{"Command2", essayFigure_Click}, {"Command3", essayKey_Click}}},
    };
    return variants;
}

}  // namespace practice
