#pragma once
// Form60, "简答与论述": the way into the written-answer drills. Their banks
// belong to the management-systems course, whose chapters and sections
// chapter study does not list, so this chooser lists them in the manner of
// chapter study and opens the short-answer or the essay drill on the chosen
// section, from its first question.
#include <string>

#include "exam/shared/screen.h"

namespace practice {

exam::ScreenDesign writtenAnswerChooserDesign();

class WrittenAnswerChooser : public exam::Screen {
 public:
    WrittenAnswerChooser(exam::Program& program, std::string name);

    // Closing the window leads back to the main menu, as "返回" does.
    void titleBarClose() override { Command3_Click(); }

 protected:
    void Form_Load() override;

 private:
    void Optton_Click();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void openDrill(const char* screen, const char* type);
    // The first selected chapter option, or -1.
    int selectedChapter();
};

}  // namespace practice
