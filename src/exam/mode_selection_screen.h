#pragma once
// Form21, the mode selection: training mode (no time limit, answers at any
// time) or examination mode (timed, marked on hand-in). The choice lives only
// in the option buttons Option1(0) and Option1(1); the screen is hidden, never
// unloaded, on its ways out, so the paper selection can read it back later.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

inline constexpr const char* TrainingModeDescription =
    "直接进入做题界面，不作时间限制，可随时查看试题评析。";
inline constexpr const char* ExamModeDescription =
    "完全模拟考试，有时间限制，交卷后可评分、可错题重做，并可查看试题评析。";

ScreenDesign modeSelectionDesign();

class ModeSelectionScreen : public Screen {
 public:
    ModeSelectionScreen(Program& program, std::string name);

 protected:
    void Form_Load() override;

 private:
    void Option1_Click(int index);
    void Command4_Click();
    void Command1_Click();
    void Label2_Click();
    void Label1_Click();
    void Label3_Click();
};

}  // namespace exam
