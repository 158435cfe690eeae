// "评析": the quiz marks the attempt into the review screen and hands over
// to it. The review marks nothing itself; everything it shows about the
// attempt is written here.
#include <string>

#include "quiz/quiz_card_layout.h"
#include "quiz/quiz_chapters.h"
#include "quiz/quiz_score.h"
#include "quiz/quiz_screen.h"

namespace quiz {

using namespace exam;

namespace {

constexpr Color RightMark = colors::Red;
constexpr Color WrongMark = colors::Yellow;
constexpr Color UnansweredMark = colors::Pink;

constexpr const char* NoChapterMessage = "你必须先选择测验评析项目！";
constexpr const char* ReviewHint = "单击“下一题”按钮可以查看试题答案！";

}  // namespace

// The quiz stays loaded behind the review, which goes on reading its
// picker; the counter is back at 0, so the quiz starts again at question 1.
void QuizScreen::Command1_Click() {
    currentQuizQuestion_ = 0;
    const std::string chapterText = ctl("Combo1").text();
    if (chapterText.empty()) {
        MsgBox(NoChapterMessage);
    } else {
        markInto(form("Form3"), chapterText);
    }
    Hide();
    Screen& review = form("Form3");
    review.ctl("Text2").setText(ReviewHint);
    review.Show();
}

// All 40 columns are copied whatever the chapter's length; only its N
// questions are marked and coloured. A text that names no chapter marks
// nothing: its counts and score are 0 and it gets no conclusion.
void QuizScreen::markInto(Screen& review, const std::string& chapterText) {
    const auto& table = data().questionTable;
    review.ctl("Label2").setCaption(chapterText);
    for (int k = 1; k <= CardColumns; ++k) {
        review.ctl(card::reviewAnswerCell(k)).setCaption(ctl(card::quizAnswerCell(k)).caption());
    }
    for (int k = 1; k <= CardColumns; ++k) {
        review.ctl(card::reviewKeyCell(k)).setCaption(table[k].rightAnswer);
    }

    int correct = 0, wrong = 0, unanswered = 0;
    const auto count = chapterQuestionCount(chapterText);
    for (int k = 1; k <= count.value_or(0); ++k) {
        const std::string answer = review.ctl(card::reviewAnswerCell(k)).caption();
        const std::string key = review.ctl(card::reviewKeyCell(k)).caption();
        ControlRef number = review.ctl(card::reviewNumberCell(k));
        // No answer is unanswered even where the key is empty too (a
        // question beyond the loaded chapter): it must not count as right.
        if (answer.empty()) {
            number.setBackColor(UnansweredMark);
            ++unanswered;
        } else if (answer == key) {
            number.setBackColor(RightMark);
            ++correct;
        } else {
            number.setBackColor(WrongMark);
            ++wrong;
        }
    }

    const int score = quizScore(correct, correct + wrong + unanswered);
    review.ctl("Label106").setCaption(std::to_string(correct));
    review.ctl("Label108").setCaption(std::to_string(wrong));
    review.ctl("Label110").setCaption(std::to_string(unanswered));
    review.ctl("Label157").setCaption(std::to_string(score));
    review.ctl("Text2").setText("");
    review.ctl("Text1").setText(count ? std::string(quizConclusion(score)) : std::string());
}

}  // namespace quiz
