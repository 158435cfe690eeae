#pragma once
// Form4, the chapter quiz: a chapter picker, one question at a time with its
// four options, a 40-column answer card that holds the learner's letters,
// "评析" to mark the attempt into the review Form3, and "返回" to the
// practice main menu.
#include <cstdint>
#include <string>
#include <string_view>

#include "exam/shared/screen.h"

namespace quiz {

exam::ScreenDesign quizScreenDesign();

class QuizScreen : public exam::Screen {
 public:
    QuizScreen(exam::Program& program, std::string name);

    // The screen's own question counter; it belongs to the screen object, so
    // it outlives an unload and the load step leaves it alone.
    std::int16_t currentQuestion() const { return currentQuizQuestion_; }

    // No other window is on view while the quiz is, so a plain unload
    // would end the program with the attempt gone. Closing the window leads
    // back to the practice menu as "返回" does.
    void titleBarClose() override { Command2_Click(); }

 private:
    void Form_Load() override;
    void Combo1_Click();
    void Optbutton_Click(int index);
    void cmd_Click(int index);
    void Command1_Click();
    void Command2_Click();

    // Writes the named chapter's questions into QuestionTable slots 1 to N;
    // a name the bank does not hold writes nothing.
    void loadChapter(std::string_view chapterName);
    void showQuestion(int k);
    // The marking of "评析": fills the review's card, colours, counts, score
    // and conclusion.
    void markInto(exam::Screen& review, const std::string& chapterText);

    std::int16_t currentQuizQuestion_ = 0;
};

}  // namespace quiz
