#pragma once
// The practice screens: the single-choice drills Form6 and Form8, the
// multiple-choice drill Form5 and the written-answer drills Form7 (short
// answer) and Form26 (essay). One implementation; a screen's variant says
// which controls it has, which bank it steps through, which notices it
// shows, what its set list and "返回" do, whether it checks answers, and
// which buttons of its own it has.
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

// A button that only one kind of drill has, with its handler.
struct OwnButton {
    const char* control;
    void (*click)(exam::Screen& self);
};

// What the set list's click does.
enum class SetListClick {
    None,
    RestartSet,        // the set starts again: counter 0, placeholders
    FocusQuestionBox,  // the focus goes to the question box, nothing else
};

struct PracticeVariant {
    const char* name;
    exam::ScreenDesign (*design)();
    const DrillBank& (*bank)();
    // Control names: the step-button array, "返回", the four answers (none
    // on a written drill), where the question is shown and the box that
    // every step empties (the verdict, or the learner's written answer).
    const char* stepButtons;
    const char* returnButton;
    const char* answers;
    const char* questionBox;
    const char* answerBox;
    // The button that opens Form9 with the question's analysis (the model
    // answer on the short-answer drill); without one the step array's third
    // button shows the question again.
    const char* analysisButton;
    // Option clicks get "正确" or "错误" in Text1.
    bool checksAnswers;
    // "上一题" at the first question.
    const char* firstQuestionNotice;
    // Past the last question, by the section's notice number; a drill with
    // one notice shows it for every section.
    std::vector<const char*> endNotices;
    // What every step click resets besides the answers and the answer box:
    // the question box to the left at this size (0: left alone), the type
    // label to the left, the focus.
    double stepQuestionPoints;
    bool stepLeftAlignsTypeLabel;
    const char* stepFocus;
    // On restarting, some screens also write the set's start prompt (by
    // the selected item).
    SetListClick setListClick;
    std::vector<const char*> setPrompts;
    // "返回": whether it resets QuestionNo, which screens it unloads after
    // hiding its own, and whether it goes back to the written-answer
    // chooser while that is loaded rather than to chapter study.
    bool returnResetsCounter;
    std::vector<const char*> returnUnloads;
    bool returnsToChooser;
    std::vector<OwnButton> ownButtons;
};

// Form6, Form8, Form5, Form7 and Form26.
const std::vector<PracticeVariant>& practiceVariants();

exam::ScreenDesign firstSingleChoiceDesign();
exam::ScreenDesign secondSingleChoiceDesign();
exam::ScreenDesign multipleChoiceDesign();
exam::ScreenDesign shortAnswerDesign();
exam::ScreenDesign essayDesign();

class PracticeScreen : public exam::Screen {
 public:
    PracticeScreen(exam::Program& program, std::string name, const PracticeVariant& variant);

    // The screens a drill was opened from stay hidden behind it, so a plain
    // unload would leave no window on view and end the program with every
    // answer gone. Closing the window leads back as "返回" does.
    void titleBarClose() override { return_Click(); }

 protected:
    void Form_Load() override;

 private:
    // Named as the drills mostly name them: the step buttons are the array
    // `cmd` on four screens (`Command1` on the multiple-choice one), the
    // answers `Optbutton`; "分析" and "返回" are different buttons on each.
    void cmd_Click(int index);
    void Optbutton_Click();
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
