#pragma once
// Form3, the review of a marked quiz: the chapter, the answer card with the
// learner's letters, the keys and the coloured question numbers, the counts,
// the score and the conclusion (all written by the quiz's "评析"), and a
// review box that steps through the chapter's questions with their right
// answers. Its number cells also show questions of a computer-fundamentals
// course when one of its chapter names stands in the chapter label.
#include <string>

#include "exam/shared/screen.h"

namespace quiz {

// The multi-line label the number cells write into. It lies over the
// results block and is shown only while it holds text, so an ordinary
// review looks as designed.
inline constexpr const char* QuestionDisplay = "QuestionDisplay";

exam::ScreenDesign reviewScreenDesign();

class ReviewScreen : public exam::Screen {
 public:
    ReviewScreen(exam::Program& program, std::string name);

    // Closing the window must not strand the learner with the quiz hidden
    // behind it: the close box leads back to the quiz as "返回" does.
    void titleBarClose() override { Command5_Click(); }

 private:
    void Form_Load() override;
    void cmd_Click(int index);
    void Command5_Click();
    // The one behaviour of the 40 number cells, for question k.
    void ReviewCellClick(int k);
};

}  // namespace quiz
