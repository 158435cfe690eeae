#pragma once
// Form1, the start screen the program opens on: the title picture, the
// entry button that leads once and for good to the mode selection, an exit
// button and the maker's web-address and mail labels.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

ScreenDesign openingScreenDesign();

class OpeningScreen : public Screen {
 public:
    OpeningScreen(Program& program, std::string name);

 private:
    void Command4_Click();
    void Command3_Click();
    void Label2_Click();
    void Label3_Click();
};

}  // namespace exam
