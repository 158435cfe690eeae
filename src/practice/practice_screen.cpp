#include "practice/practice_screen.h"

#include "exam/shared/number_conversion.h"
#include "exam/shared/program.h"
#include "practice/notice_window.h"
#include "practice/practice_texts.h"

namespace practice {

using namespace exam;

namespace {

constexpr int PreviousQuestion = 0;
constexpr int NextQuestion = 1;
// Form5's "分析": the question on show, once more.
constexpr int SameQuestion = 2;

}  // namespace

PracticeScreen::PracticeScreen(Program& program, std::string name, const PracticeVariant& variant)
    : Screen(program, std::move(name), variant.design()),
      variant_(variant),
      switch_(switchMemberOf(variant.name)) {
    onIndexedClick(variant_.stepButtons, [this](int index) { cmd_Click(index); });
    onClick(variant_.returnButton, [this] { return_Click(); });
    onClick("Combo3", [this] { Combo3_Click(); });
    if (variant_.checksAnswers) {
        onIndexedClick(variant_.answers, [this](int) { Optbutton_Click(); });
    }
    if (variant_.analysisButton) onClick(variant_.analysisButton, [this] { analysis_Click(); });
    if (variant_.setListClick != SetListClick::None) onClick("List1", [this] { List1_Click(); });
    for (const OwnButton& b : variant_.ownButtons) {
        onClick(b.control, [this, click = b.click] { click(*this); });
    }
}

// The type list holds the four types; the opener writes the text and the set.
void PracticeScreen::Form_Load() {
    ctl("Combo3").clear();
    ctl("List1").clear();
    for (const char* type : texts::QuestionTypes) ctl("Combo3").addItem(type);
}

// The section that the screen's key names, read afresh on every use.
const DrillSection* PracticeScreen::shownSection() {
    return findSection(variant_.bank(), ctl("Label3").caption(), ctl("Label4").caption(),
                       ctl("List1").listIndex());
}

// The question that the number names within that section, if any.
const DrillQuestion* PracticeScreen::shownQuestion() {
    const DrillSection* section = shownSection();
    return section ? section->question(data().questionNumber()) : nullptr;
}

// Clearing an answer raises no Click, so no verdict comes of it.
void PracticeScreen::clearAnswers() {
    if (!variant_.answers) return;
    for (int i = 0; i < 4; ++i) ctl(variant_.answers, i).setValue(false);
}

void PracticeScreen::showQuestion(const DrillQuestion& q) {
    ctl(variant_.questionBox).setCaption(q.text);
    if (!variant_.answers) return;
    for (int i = 0; i < 4; ++i) ctl(variant_.answers, i).setCaption(q.options[i]);
}

const char* PracticeScreen::endNotice(const DrillSection& section) const {
    const auto& notices = variant_.endNotices;
    const auto n = static_cast<std::size_t>(section.endNotice);
    return n < notices.size() ? notices[n] : notices.back();
}

// "上一题", "下一题" (and on Form5 "分析"). Every click first clears what the
// learner did on the question; the number then moves, never past the ends
// of its 16-bit range, and the section decides what is shown: the question
// numbered so, or past the last one the end notice with the number set
// back to the last, or nothing (before the first, at a skipped number, or
// when the key names no section).
void PracticeScreen::cmd_Click(int index) {
    if (variant_.stepFocus) ctl(variant_.stepFocus).setFocus();
    if (variant_.stepLeftAlignsTypeLabel) ctl("Label2").setAlignment(Align::Left);
    if (variant_.stepQuestionPoints > 0) {
        ctl(variant_.questionBox).setAlignment(Align::Left);
        ctl(variant_.questionBox).setFontSize(variant_.stepQuestionPoints);
    }
    ctl(variant_.answerBox).setText("");
    clearAnswers();

    Module1& d = data();
    const std::int16_t number = static_cast<std::int16_t>(d.questionNumber());
    if (index == PreviousQuestion) {
        if (number <= 1) {
            showNotice(*this, variant_.firstQuestionNotice);
        } else {
            d.questionNo = step16(number, -1);
        }
    } else if (index == NextQuestion) {
        d.questionNo = step16(number, +1);
    }

    const DrillSection* section = shownSection();
    if (!section) return;
    const int k = d.questionNumber();
    if (const DrillQuestion* q = section->question(k)) {
        showQuestion(*q);
    } else if (k > section->last) {
        showNotice(*this, endNotice(*section));
        d.questionNo = static_cast<std::int16_t>(section->last);
    }
}

// An option of a single-choice screen: the verdict on the question on show
// comes from whether its right option is the selected one. Before the first
// question and past the last nothing is written.
void PracticeScreen::Optbutton_Click() {
    const DrillQuestion* q = shownQuestion();
    if (!q || !q->right) return;
    ctl("Text1").setText(ctl(variant_.answers, *q->right).value() ? "正确" : "错误");
}

// "分析": the analysis of the question on show goes into the analysis
// window, which comes up in every case, with the text it holds when there
// is none.
void PracticeScreen::analysis_Click() {
    Screen& analysis = form("Form9");
    if (const DrillQuestion* q = shownQuestion()) analysis.ctl("Text1").setText(q->analysis);
    analysis.Show();
}

// The set list: the chosen set starts again from its beginning. The shown
// question and the learner's selection stay until the next step. On the
// essay drill, whose question box is a text box, it only puts the learner
// there.
void PracticeScreen::List1_Click() {
    if (variant_.setListClick == SetListClick::FocusQuestionBox) {
        ctl(variant_.questionBox).setFocus();
        return;
    }
    data().questionNo = 0;
    ctl("Label1").setAlignment(Align::Center);
    const int set = ctl("List1").listIndex();
    if (set >= 0 && set < static_cast<int>(variant_.setPrompts.size())) {
        ctl("Label1").setCaption(variant_.setPrompts[set]);
    }
    for (int i = 0; i < 4; ++i) {
        ctl(variant_.answers, i).setCaption(texts::OptionPlaceholders[i]);
    }
}

// "返回": back to chapter study, which stayed loaded and hidden with the
// chapter and section the learner had chosen; a written drill opened from
// the written-answer chooser goes back there instead.
void PracticeScreen::return_Click() {
    if (variant_.returnResetsCounter) data().questionNo = 0;
    Hide();
    for (const char* screen : variant_.returnUnloads) unloadIfLoaded(*this, screen);
    const Screen* chooser = program().existing(WrittenAnswerChooserForm);
    form(variant_.returnsToChooser && chooser && chooser->loaded() ? WrittenAnswerChooserForm
                                                                   : "Form2")
        .Show();
}

void PracticeScreen::Combo3_Click() { switchQuestionType(*this, switch_); }

}  // namespace practice
