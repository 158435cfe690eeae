#pragma once
// Form49, the training result window: right, wrong and unanswered counts, the
// number of questions and the accuracy of a training-mode hand-in. It stores
// nothing; both buttons only hide it.
#include <string>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

inline constexpr const char* RedoWrongHint =
    "用鼠标单击“题号”可迅速转到‘未做题’或‘做错题’处，以便做题！";

ScreenDesign trainingResultDesign();

class TrainingResultWindow : public Screen {
 public:
    TrainingResultWindow(Program& program, std::string name);

 private:
    void Command1_Click();
    void Command2_Click();
};

}  // namespace exam
