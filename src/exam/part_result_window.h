#pragma once
// The part result windows of examination mode: Form13 (choice parts I to
// III), Form15 (Word Spelling) and Form16 (Word Form). One design, three
// variants; a hand-in writes the counts and the points, and the window's
// buttons store the points into the part's ExamScores slot.
#include <optional>
#include <string>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

// The legend under the counts, shared with the training result window.
inline constexpr const char* ResultLegend =
    "说明：答题卡中题号底纹为白色的表示已做题，其中题号字体为红色---表示做对的题；"
    "              题号字体为蓝色---表示做错的题；";
// What the analysis window says when a choice result sends the learner there.
inline constexpr const char* ChoiceAnalysisHint =
    "单击“上一题”、“下一题”按钮，或单击答题卡上的题号可迅速查看试题分析！";

struct PartResultVariant {
    std::string name;     // "Form13", "Form15" or "Form16"
    std::string caption;  // design window caption
    int left, top;        // fixed window position
    int clientWidth, clientHeight;
    std::string secondButton;     // caption of Command2
    ScoreSlot slot;               // where the points go
    bool closeResetsPartCounter;  // "关闭" sends the paper screen back before part I
    std::string hint;             // written into Form9.Text1 by Command2
    // Where Command2 moves the analysis window (Left 7000 and this Top);
    // none: it shows the window where it stands.
    std::optional<int> analysisTop;
};

const PartResultVariant& choicePartResult();    // Form13
const PartResultVariant& wordSpellingResult();  // Form15
const PartResultVariant& wordFormResult();      // Form16

ScreenDesign partResultDesign(const PartResultVariant& variant);

class PartResultWindow : public Screen {
 public:
    PartResultWindow(Program& program, std::string name, const PartResultVariant& variant);

    // Closing the window by its title bar must not lose the points: it
    // does what "关闭" does.
    void titleBarClose() override { Command1_Click(); }

 private:
    void Command1_Click();
    void Command2_Click();
    // The points shown in Label8, into the part's slot.
    void storePoints();

    PartResultVariant variant_;
};

}  // namespace exam
