#pragma once
// Form22, the result screen that closes an examination: it adds up the five
// part scores into the total when it loads, and its "退出考试" ends the
// examination and clears the part scores for the next one.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

ScreenDesign resultScreenDesign();

class ResultScreen : public Screen {
 public:
    ResultScreen(Program& program, std::string name);

 protected:
    void Form_Load() override;

 private:
    void Command2_Click();
};

}  // namespace exam
