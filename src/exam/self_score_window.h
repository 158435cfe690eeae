#pragma once
// The self-scoring windows Form29, Form32 to Form37: a reference answer, a
// prompt and a box in which learners give their own translation a score;
// "关闭" stores that score into the window's ExamScores slot.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

inline constexpr const char* SelfScorePrompt =
    "请将自己的答案与上面参考答案进行对照，为本题打一个分数：";

struct SelfScoreVariant {
    std::string name;        // "Form33", ...
    std::string caption;     // window caption
    ScoreSlot slot;          // where "关闭" stores the typed score
    bool editableReference;  // the reference box can be typed into
    bool copyGuard;          // right clicks in the reference box get the guard menu
    // The points of the part the window scores: a typed score is held to
    // 0..this. Without a part the number is stored as read.
    std::optional<std::int16_t> partPoints;
};

// Every window of the family, in registration order.
const std::vector<SelfScoreVariant>& selfScoreVariants();

ScreenDesign selfScoreDesign(const SelfScoreVariant& variant);

class SelfScoreWindow : public Screen {
 public:
    SelfScoreWindow(Program& program, std::string name, const SelfScoreVariant& variant);

    // The title bar's close stores the typed score as "关闭" does.
    void titleBarClose() override { Command1_Click(); }

 private:
    void Command1_Click();

    SelfScoreVariant variant_;
};

}  // namespace exam
