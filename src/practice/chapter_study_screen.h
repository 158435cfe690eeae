#pragma once
// Form2, chapter study "学习章节": fourteen chapter options, the chosen
// chapter's sections, the chosen section's syllabus overview, and the launch
// of the single-choice drill for that section.
#include <string>

#include "practice/chapter_chooser.h"

namespace practice {

exam::ScreenDesign chapterStudyDesign();

class ChapterStudyScreen : public ChapterChooser {
 public:
    ChapterStudyScreen(exam::Program& program, std::string name);

 private:
    void Optton_Click() override;
    void List1_Click() override;
    void Command1_Click();
};

}  // namespace practice
