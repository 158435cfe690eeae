#pragma once
// The practice screens: the single-choice drills Form6 and Form8 and the
// multiple-choice drill Form5. One implementation; a screen's variant says
// which controls it has, which bank it steps through, which notices it
// shows, what its set list and "返回" do and whether it checks answers.
//
// Every drill keeps its place in the program-wide QuestionNo and its key in
// its own captions (Label3 chapter, Label4 section) and set list, which the
// openers write; "上一题"/"下一题" move the number within the section and
// show the question, with a notice in Form58 at either end of the set.
#include <string>
#include <vector>

#include "exam/shared/screen.h"
#include "practice/drill_bank.h"
#include "practice/question_type_switch.h"

namespace practice {

struct PracticeVariant {
    const char* name;
    exam::ScreenDesign (*design)();
    const DrillBank& (*bank)();
    // Control names: the step-button array, "返回", the four answers.
    const char* stepButtons;
    const char* returnButton;
    const char* answers;
    // The analysis button of a single-choice screen, which opens Form9;
    // without one the step array's third button shows the question again.
    const char* analysisButton;
    // Option clicks get "正确" or "错误" in Text1.
    bool checksAnswers;
    // "上一题" at the first question.
    const char* firstQuestionNotice;
    // Past the last question, by the section's notice number; a drill with
    // one notice shows it for every section.
    std::vector<const char*> endNotices;
    // What every step click resets besides the answers and Text1: the
    // question label to the left at 14 pt, the type label to the left, the
    // focus into Text1.
    bool stepResetsQuestionLabel;
    bool stepLeftAlignsTypeLabel;
    const char* stepFocus;
    // The set list's click restarts the set; on some screens it also
    // writes the set's start prompt (by the selected item).
    bool hasSetListClick;
    std::vector<const char*> setPrompts;
    // "返回": whether it resets QuestionNo, and which screens it unloads
    // after hiding its own.
    bool returnResetsCounter;
    std::vector<const char*> returnUnloads;
};

// Form6, Form8 and Form5.
const std::vector<PracticeVariant>& practiceVariants();

exam::ScreenDesign firstSingleChoiceDesign();
exam::ScreenDesign secondSingleChoiceDesign();
exam::ScreenDesign multipleChoiceDesign();

class PracticeScreen : public exam::Screen {
 public:
    PracticeScreen(exam::Program& program, std::string name, const PracticeVariant& variant);

 protected:
    void Form_Load() override;

 private:
    void step_Click(int index);
    void answer_Click();
    void analysis_Click();
    void List1_Click();
    void return_Click();
    void Combo3_Click();

    const DrillSection* shownSection();
    const DrillQuestion* shownQuestion();
    void clearAnswers();
    void showQuestion(const DrillQuestion& q);
    const char* endNotice(const DrillSection& section) const;

    const PracticeVariant& variant_;
    const SwitchMember& switch_;
};

}  // namespace practice
