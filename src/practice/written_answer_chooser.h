#pragma once
// Form60, "简答与论述": the way into the written-answer drills. Their banks
// belong to the management-systems course, whose chapters and sections
// chapter study does not list, so this chooser lists them in the manner of
// chapter study and opens the short-answer or the essay drill on the chosen
// section, from its first question.
#include <string>

#include "practice/chapter_chooser.h"

namespace practice {

exam::ScreenDesign writtenAnswerChooserDesign();

class WrittenAnswerChooser : public ChapterChooser {
 public:
    WrittenAnswerChooser(exam::Program& program, std::string name);

 private:
    void Optton_Click() override;
    void List1_Click() override;
    void Command1_Click();
    void Command2_Click();

    void openDrill(const char* screen, const char* type);
};

}  // namespace practice
