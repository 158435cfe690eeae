// The two paper windows and Form28's load step, which copies the built-in
// paper into the question tables when that paper was chosen.
#include "exam/exam_paper_screen.h"

#include "exam/paper_one_bank.h"

namespace exam {

namespace {

constexpr const char* BuiltInPaperName = "全真模拟考试试题(一)";

void copyChoiceQuestions(Module1& data, int first, int last) {
    const auto& items = paperOneItems();
    for (int k = first; k <= last; ++k) {
        const PaperOneItem& item = items[k];
        QuestionSlot& slot = data.questionTable[k];
        slot.questionText = item.questionText;
        slot.optionA = item.optionA;
        slot.optionB = item.optionB;
        slot.optionC = item.optionC;
        slot.optionD = item.optionD;
        slot.rightAnswer = item.rightAnswer;
        slot.analysisText = item.analysisText;
    }
}

void copyPassage(Module1& data, int slot) { data.passageTable[slot] = paperOnePassage(slot); }

// Parts I to III with each passage before the questions that come after it,
// then the written questions, of which only the text and the reference answer
// exist. Nothing is cleared: a field the paper leaves alone keeps what an
// earlier quiz put there.
void loadPaperOne(Module1& data) {
    copyChoiceQuestions(data, 1, 10);
    copyPassage(data, 2);
    copyChoiceQuestions(data, 11, 20);
    copyPassage(data, 3);
    copyChoiceQuestions(data, 21, 25);
    copyPassage(data, 4);
    copyChoiceQuestions(data, 26, 30);
    copyPassage(data, 5);
    copyChoiceQuestions(data, 31, 35);
    const auto& items = paperOneItems();
    for (int k = 36; k <= 71; ++k) {
        data.questionTable[k].questionText = items[k].questionText;
        data.questionTable[k].rightAnswer = items[k].rightAnswer;
    }
}

}  // namespace

const ExamPaperVariant& firstPaperScreen() {
    static const ExamPaperVariant v{"Form28", colors::Highlight3D, true};
    return v;
}

const ExamPaperVariant& secondPaperScreen() {
    static const ExamPaperVariant v{"Form27", colors::White, false};
    return v;
}

ExamPaperScreen::ExamPaperScreen(Program& program, std::string name,
                                 const ExamPaperVariant& variant)
    : Screen(program, std::move(name), examPaperDesign(variant)), variant_(variant) {
    bindNavigation();
    bindCard();
    bindHandIns();
}

void ExamPaperScreen::titleBarClose() {
    if (form("Form20").loaded()) return;
    Unload();
}

// Form28 learns the chosen paper from the paper selection, which loads this
// screen (by writing its hand-in captions) before it shows anything. Only the
// built-in paper's exact name loads a paper; every other name leaves the
// tables as they are. Form27 has no load step.
void ExamPaperScreen::Form_Load() {
    if (!variant_.loadsPaper) return;
    if (form("Form10").ctl("Combo1").text() != BuiltInPaperName) return;
    loadPaperOne(data());
}

}  // namespace exam
