// The review's handlers: its load step, the stepping through the reviewed
// chapter, "返回" to a fresh quiz, and the clicks on the number cells.
#include "quiz/review_screen.h"

#include "exam/shared/number_conversion.h"
#include "exam/shared/text_lines.h"
#include "quiz/other_course_cell_bank.h"
#include "quiz/quiz_card_layout.h"
#include "quiz/quiz_chapters.h"

namespace quiz {

using namespace exam;

namespace {

constexpr const char* ReviewHint = "单击“下一题”按钮可以查看试题答案！";
constexpr const char* FirstQuestionHint = "请单击“下一题”按钮";
constexpr const char* EndOfReview = "试题完毕！";
constexpr const char* RightAnswerLead = "正确答案：";

// Question k of a computer-fundamentals chapter with its option lines and
// right answer, lines joined by LF alone; empty where the chapter has no
// question k.
std::string otherCourseText(const OtherCourseChapter& chapter, int k) {
    if (k < 1 || k > static_cast<int>(chapter.entries.size())) return {};
    const OtherCourseEntry& entry = chapter.entries[k - 1];
    if (entry.question.empty()) return {};
    std::string text(entry.question);
    for (int i = 0; i < entry.optionLineCount && i < 4; ++i) {
        text += '\n';
        text += entry.optionLines[i];
    }
    text += '\n';
    text += RightAnswerLead;
    text += entry.right;
    return text;
}

}  // namespace

ReviewScreen::ReviewScreen(Program& program, std::string name)
    : Screen(program, std::move(name), reviewScreenDesign()) {
    onIndexedClick("cmd", [this](int index) { cmd_Click(index); });
    onClick("Command5", [this] { Command5_Click(); });
    for (int k = 1; k <= CardColumns; ++k) {
        onClick(card::reviewNumberCell(k), [this, k] { ReviewCellClick(k); });
    }
}

// The review starts at its first question whatever position a practice
// drill left in the shared counter.
void ReviewScreen::Form_Load() {
    ctl("Text2").setText(ReviewHint);
    data().questionNo = 0;
}

// "上一题" (0) and "下一题" (1) over the chapter the quiz's picker names,
// read afresh on every press.
void ReviewScreen::cmd_Click(int index) {
    Module1& shared = data();
    const int position = shared.questionNumber();
    if (index == 0) {
        if (position <= 1) {
            MsgBox(FirstQuestionHint);
        } else {
            shared.questionNo = static_cast<std::int16_t>(position - 1);
        }
    } else {
        shared.questionNo = step16(static_cast<std::int16_t>(position), 1);
    }
    const auto count = chapterQuestionCount(form("Form4").ctl("Combo1").text());
    if (!count) return;
    const int k = shared.questionNumber();
    if (k > *count) {
        MsgBox(EndOfReview);
        shared.questionNo = static_cast<std::int16_t>(*count);
    } else if (k >= 1) {
        const QuestionSlot& q = shared.questionTable[k];
        ctl("Text2").setText(joinLines({q.questionText, q.optionA, q.optionB, q.optionC, q.optionD,
                                        RightAnswerLead + q.rightAnswer}));
    }
}

// "返回": back to a freshly loaded quiz, which reloads its first chapter.
void ReviewScreen::Command5_Click() {
    data().questionNo = 0;
    Hide();
    Unload();
    Screen& quiz = form("Form4");
    quiz.Unload();
    quiz.Show();
}

// Every click formats the display; only a chapter of the computer-
// fundamentals bank in the chapter label gives it a text.
void ReviewScreen::ReviewCellClick(int k) {
    ControlRef display = ctl(QuestionDisplay);
    display.setAlignment(Align::Left);
    display.setFontSize(10);
    display.setFontName(faces::Song);
    for (const OtherCourseChapter& chapter : otherCourseCellBank()) {
        if (ctl("Label2").caption() != chapter.name) continue;
        const std::string text = otherCourseText(chapter, k);
        display.setCaption(text);
        display.setVisible(!text.empty());
        return;
    }
}

}  // namespace quiz
