#pragma once
// Form2, chapter study "学习章节": fourteen chapter options, the chosen
// chapter's sections, the chosen section's syllabus overview, and the launch
// of the single-choice drill for that section.
#include <string>

#include "exam/shared/screen.h"

namespace practice {

exam::ScreenDesign chapterStudyDesign();

class ChapterStudyScreen : public exam::Screen {
 public:
    ChapterStudyScreen(exam::Program& program, std::string name);

    // Closing the window leads back to the main menu, as "返回" does.
    void titleBarClose() override { Command3_Click(); }

 protected:
    void Form_Load() override;

 private:
    void Optton_Click();
    void List1_Click();
    void Command1_Click();
    void Command3_Click();

    // The first selected chapter option, or -1.
    int selectedChapter();
};

}  // namespace practice
