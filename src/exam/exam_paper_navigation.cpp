// Part display and navigation of the paper screens. The paper is shown one
// part at a time; QuestionNo holds the part on show (1 to 7, 0 before the
// first). "上一题"/"下一题" step through the parts with a notice at either end;
// the seven tabs jump straight to a part. Every display writes the part's
// headings, the tab colours, the whole part into the view and the part's
// answer key into the analysis window, which it never shows.
#include <array>
#include <string>
#include <vector>

#include "exam/exam_paper_layout.h"
#include "exam/exam_paper_screen.h"
#include "exam/shared/number_conversion.h"
#include "exam/shared/text_lines.h"

namespace exam {

namespace {

using namespace paper_layout;

constexpr int FirstPart = 1;
constexpr int LastPart = 7;
constexpr int FirstWrittenPart = 4;

constexpr Color TabOnShow = colors::Green;
constexpr Color TabElsewhere = colors::Pink;
constexpr double PartViewPoints = 10;

constexpr const char* NoticeTitle = "提示";
constexpr const char* BeforeFirstPart = "请单击“下一题”按钮！";
constexpr const char* PastLastPart = "试题到此全部完毕！";

struct PartInfo {
    const char* group;        // Label2
    const char* heading;      // first line of Label3
    const char* instruction;  // second line of Label3, two blanks first
    int firstQuestion;
    int lastQuestion;
};

constexpr const char* PartOne = "PART ONE ( 50 POINTS )";
constexpr const char* PartTwo = "PART TWO ( 50 POINTS )";

constexpr std::array<PartInfo, 7> Parts{{
    {PartOne, "I.Vocabulary and Structure(10 points,1 point each)",
     "  从下列各句四个选项中选出一个最佳答案，并在答题卡上将相应的字母涂黑。", 1, 10},
    {PartOne, "II.Close Test (10 points,1 point each)",
     "  "
     "下列短文中有十个空白，每个空白有四个选项。根据上下文要求选出最佳答案，并在答题卡上将相应的字"
     "母涂黑。",
     11, 20},
    {PartOne, "III.Reading Comprehension (30 points,2 point each)",
     "  从下列每篇短文的问题后所给的四个选项中选出一个最佳答案，并在答题卡上将相应的字母涂黑。", 21,
     35},
    {PartTwo, "IV.Word Spelling (10 points,1 point for two words)",
     "  "
     "将下列汉语单词译成英语。每个单词的词类、首字母及字母数目均已给出。请将完整的单词写在答题卡上"
     "。",
     36, 55},
    {PartTwo, "V.Word Form (10 points,1 point each)",
     "  将括号中的各词变为适当的形式填入空白。答案写在答题卡上。", 56, 65},
    {PartTwo, "VI.Translation from Chinese into English (15 points,3 points each)",
     "  将下列各句译成英语并将答案写在答题卡上。", 66, 70},
    {PartTwo, "VII.Translation from English into Chinese (15 points)",
     "  将下列短文译成汉语并将答案写在答题卡上。", 71, 71},
}};

// The three reading passages of part III, each introduced by a title line
// (13 blanks, then the title) and a line naming its questions.
struct ReadingPassage {
    const char* title;
    const char* reference;
    int passageSlot;
    int firstQuestion;
};

constexpr std::array<ReadingPassage, 3> ReadingPassages{{
    {"             Passage One", "Questions 21 to 25 are based on the following passage.", 3, 21},
    {"             Passage Two", "Questions 26 to 30 are based on the following passage.", 4, 26},
    {"             Passage Three", "Questions 31 to 35 are based on the following passage.", 5, 31},
}};

constexpr int ClosePassageSlot = 2;

void addChoiceQuestions(std::vector<std::string>& items, const Module1& data, int first, int last) {
    for (int q = first; q <= last; ++q) {
        const QuestionSlot& s = data.questionTable[q];
        items.insert(items.end(), {s.questionText, s.optionA, s.optionB, s.optionC, s.optionD});
    }
}

// The whole part as the view shows it: the questions with their options and,
// for parts II and III, the passages before their questions.
std::string partText(int part, const Module1& data) {
    const PartInfo& info = Parts[part - 1];
    std::vector<std::string> items;
    if (part == 2) items.push_back(data.passageTable[ClosePassageSlot]);
    if (part == 3) {
        for (const ReadingPassage& p : ReadingPassages) {
            items.insert(items.end(), {p.title, p.reference, data.passageTable[p.passageSlot]});
            addChoiceQuestions(items, data, p.firstQuestion, p.firstQuestion + 4);
        }
    } else if (part < FirstWrittenPart) {
        addChoiceQuestions(items, data, info.firstQuestion, info.lastQuestion);
    } else {
        for (int q = info.firstQuestion; q <= info.lastQuestion; ++q) {
            items.push_back(data.questionTable[q].questionText);
        }
    }
    return joinLines(items);
}

// "36.square" a line; part VII's key is the reference translation alone.
std::string partAnswerKey(int part, const Module1& data) {
    if (part == LastPart) return data.questionTable[LastWrittenQuestion].rightAnswer;
    const PartInfo& info = Parts[part - 1];
    std::vector<std::string> lines;
    for (int q = info.firstQuestion; q <= info.lastQuestion; ++q) {
        lines.push_back(std::to_string(q) + "." + data.questionTable[q].rightAnswer);
    }
    return joinLines(lines);
}

}  // namespace

void ExamPaperScreen::bindNavigation() {
    onIndexedClick("Command1", [this](int index) { Command1_Click(index); });
    onClick("Label123", [this] { Label123_Click(); });
    onClick("Label122", [this] { Label122_Click(); });
    onClick("Label121", [this] { Label121_Click(); });
    onClick("Label120", [this] { Label120_Click(); });
    onClick("Label119", [this] { Label119_Click(); });
    onClick("Label118", [this] { Label118_Click(); });
    onClick("Label117", [this] { Label117_Click(); });
}

// The step buttons. The view switches to the parts' look on every click,
// also when the click ends in a notice. A part counter left above 7 by
// another screen ends in the closing notice; one reset to 0 starts again
// from part I.
void ExamPaperScreen::Command1_Click(int index) {
    setViewForParts();
    Module1& d = data();
    if (index == 0) {
        if (d.questionNumber() <= FirstPart) {
            MsgBox(BeforeFirstPart, 0, NoticeTitle);
        } else {
            d.questionNo = step16(static_cast<std::int16_t>(d.questionNumber()), -1);
        }
    } else if (index == 1) {
        // Held at the top of its range, so a counter another screen ran up
        // to 32767 still meets the closing notice instead of wrapping round.
        d.questionNo = step16(static_cast<std::int16_t>(d.questionNumber()), +1);
    }
    const int part = d.questionNumber();
    if (part >= FirstPart && part <= LastPart) {
        showPart(part);
    } else if (part > LastPart) {
        MsgBox(PastLastPart, 0, NoticeTitle);
        data().questionNo = static_cast<std::int16_t>(LastPart);
    }
}

void ExamPaperScreen::Label123_Click() { showPartByTab(1); }
void ExamPaperScreen::Label122_Click() { showPartByTab(2); }
void ExamPaperScreen::Label121_Click() { showPartByTab(3); }
void ExamPaperScreen::Label120_Click() { showPartByTab(4); }
void ExamPaperScreen::Label119_Click() { showPartByTab(5); }
void ExamPaperScreen::Label118_Click() { showPartByTab(6); }
void ExamPaperScreen::Label117_Click() { showPartByTab(7); }

// A tab shows its part from any state, with no notice: the counter is set
// outright and the buttons step on from there.
void ExamPaperScreen::showPartByTab(int part) {
    data().questionNo = static_cast<std::int16_t>(part);
    setViewForParts();
    focusFirstBox(part);
    writePartHeadings(part);
    colourTabs(part);
    writePartTexts(part);
}

// The start prompt is centred and large; whole parts read better small and
// left-aligned.
void ExamPaperScreen::setViewForParts() {
    ControlRef view = ctl("Text18");
    view.setAlignment(Align::Left);
    view.setFontSize(PartViewPoints);
}

void ExamPaperScreen::showPart(int part) {
    writePartHeadings(part);
    colourTabs(part);
    focusFirstBox(part);
    writePartTexts(part);
}

void ExamPaperScreen::writePartHeadings(int part) {
    const PartInfo& info = Parts[part - 1];
    ctl("Label2").setCaption(info.group);
    ctl("Label3").setCaption(std::string(info.heading) + "\r\n" + info.instruction);
}

void ExamPaperScreen::colourTabs(int part) {
    for (int p = FirstPart; p <= LastPart; ++p) {
        ctl(partTab(p)).setBackColor(p == part ? TabOnShow : TabElsewhere);
    }
}

// The written parts are answered in the boxes, so the learner can start
// typing at once; the choice parts are answered on the card.
void ExamPaperScreen::focusFirstBox(int part) {
    if (part >= FirstWrittenPart) ctl(firstBoxOfPart(part)).setFocus();
}

// The analysis window gets the key whether it is shown or not: once a result
// window has shown it, the learner leafs through the keys part by part.
void ExamPaperScreen::writePartTexts(int part) {
    ctl("Text18").setText(partText(part, data()));
    form("Form9").ctl("Text1").setText(partAnswerKey(part, data()));
}

}  // namespace exam
