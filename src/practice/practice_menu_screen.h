#pragma once
// Form59, the practice section's main menu: chapter study, the chapter quiz,
// the mock examination's mode selection, the written-answer drills, an exit
// button and the maker's
// web-address and mail labels. Choosing a section discards the menu; the
// "返回" of chapter study and of the quiz bring it back as designed.
#include <string>

#include "exam/shared/screen.h"

namespace practice {

exam::ScreenDesign practiceMenuDesign();

class PracticeMenuScreen : public exam::Screen {
 public:
    PracticeMenuScreen(exam::Program& program, std::string name);

 private:
    void openSection(const char* screen);
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();
    void Label2_Click();
    void Label5_Click();
};

}  // namespace practice
