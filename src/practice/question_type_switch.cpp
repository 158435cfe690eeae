#include "practice/question_type_switch.h"

#include <stdexcept>
#include <string>

#include "exam/shared/program.h"
#include "practice/chapter_outline.h"
#include "practice/practice_texts.h"

namespace practice {

namespace {

using namespace exam;

constexpr std::array<const char*, 4> TypeScreens{nullptr, "Form5", "Form7", "Form26"};

constexpr ScreenStep hide(const char* screen) { return {ScreenStep::Hide, screen}; }
constexpr ScreenStep unload(const char* screen) { return {ScreenStep::Unload, screen}; }

void writePlaceholderOptions(Screen& target) {
    for (int i = 0; i < 4; ++i) {
        target.ctl("Optbutton", i).setCaption(texts::OptionPlaceholders[i]);
    }
}

// "单项选择题": the chapter's single-choice screen keeps its SectionKey and
// starts its set again.
void openSingleChoice(Screen& self) {
    self.data().questionNo = 0;
    Screen& target = chapterSingleChoiceScreen(self);
    target.Show();
    target.ctl("Combo3").setText(texts::QuestionTypes[0]);
    target.ctl("Label1").setAlignment(Align::Center);
    target.ctl("Label1").setCaption(texts::FirstSetPrompt);
    // A screen that was never opened from chapter study has no set to
    // select; everything else is written all the same.
    if (target.ctl("List1").listCount() > 0) target.ctl("List1").setListIndex(0);
    writePlaceholderOptions(target);
}

// "多项选择题": the multiple-choice screen gets the chapter and section and
// its one set, selected.
void openMultipleChoice(Screen& self, const SwitchMember& member) {
    self.data().questionNo = 0;
    Screen& target = self.form("Form5");
    target.Show();
    Screen& source = member.captionsFromSingleChoiceScreen ? chapterSingleChoiceScreen(self) : self;
    target.ctl("Label3").setCaption(source.ctl("Label3").caption());
    target.ctl("Label4").setCaption(source.ctl("Label4").caption());
    if (member.promptsMultipleChoice) {
        target.ctl("Label2").setAlignment(Align::Center);
        target.ctl("Label2").setCaption(texts::MultipleChoicePrompt);
    }
    target.ctl("Combo3").setText(texts::QuestionTypes[1]);
    target.ctl("List1").clear();
    target.ctl("List1").addItem(texts::SetItem);
    target.ctl("List1").setListIndex(0);
    target.ctl("Text1").setText("");
}

// "简答题" and "论述题": the written-answer screen gets this screen's
// captions and exactly one set, selected; the counter goes on as it is.
// The screen is shown first: the essay screen's set-list click needs it on
// view.
void openWrittenAnswer(Screen& self, QuestionType type) {
    const int t = static_cast<int>(type);
    Screen& target = self.form(TypeScreens[t]);
    target.Show();
    target.ctl("Label3").setCaption(self.ctl("Label3").caption());
    target.ctl("Label4").setCaption(self.ctl("Label4").caption());
    target.ctl("List1").clear();
    target.ctl("List1").addItem(texts::SetItem);
    target.ctl("Combo3").setText(texts::QuestionTypes[t]);
    target.ctl("List1").setListIndex(0);
}

void putBackOwnType(ControlRef typeList, QuestionType ownType) {
    const std::string_view own = texts::QuestionTypes[static_cast<int>(ownType)];
    typeList.setText(own);
    for (int i = 0; i < typeList.listCount(); ++i) {
        if (typeList.listItem(i) == own) typeList.setListIndexQuietly(i);
    }
}

}  // namespace

const std::vector<SwitchMember>& switchMembers() {
    using enum QuestionType;
    static const std::vector<SwitchMember> members{
        {.screen = "Form6",
         .ownType = SingleChoice,
         .captionsFromSingleChoiceScreen = false,
         .promptsMultipleChoice = false,
         .choicesIdleOnChooserRoad = false,
         .afterwards =
             {{{},
               {hide("Form6"), hide("Form7"), unload("Form7"), hide("Form26"), unload("Form26")},
               {hide("Form5"), hide("Form6"), unload("Form5"), hide("Form26"), unload("Form26")},
               {hide("Form5"), hide("Form6"), unload("Form5"), hide("Form7"), unload("Form7")}}}},
        {.screen = "Form8",
         .ownType = SingleChoice,
         .captionsFromSingleChoiceScreen = false,
         .promptsMultipleChoice = true,
         .choicesIdleOnChooserRoad = false,
         .afterwards = {{{},
                         {hide("Form8"), hide("Form7"), hide("Form26"), unload("Form7")},
                         {hide("Form5"), hide("Form8"), hide("Form26"), unload("Form5")},
                         {hide("Form5"), hide("Form8"), unload("Form5"), hide("Form7"),
                          unload("Form7")}}}},
        {.screen = "Form5",
         .ownType = MultipleChoice,
         .captionsFromSingleChoiceScreen = false,
         .promptsMultipleChoice = true,
         .choicesIdleOnChooserRoad = false,
         .afterwards = {{{hide("Form5"), hide("Form7"), unload("Form7"), hide("Form26"),
                          unload("Form26")},
                         {},
                         {hide("Form5"), hide("Form6"), hide("Form8"), hide("Form26")},
                         {hide("Form5"), hide("Form6"), hide("Form8"), hide("Form7")}}}},
        {.screen = "Form7",
         .ownType = ShortAnswer,
         .captionsFromSingleChoiceScreen = true,
         .promptsMultipleChoice = true,
         .choicesIdleOnChooserRoad = true,
         .afterwards = {{{hide("Form5"), hide("Form7"), hide("Form26")},
                         {hide("Form6"), hide("Form7"), hide("Form8"), hide("Form26")},
                         {},
                         {hide("Form5"), hide("Form6"), hide("Form8"), hide("Form7")}}}},
        {.screen = "Form26",
         .ownType = Essay,
         .captionsFromSingleChoiceScreen = true,
         .promptsMultipleChoice = true,
         .choicesIdleOnChooserRoad = true,
         .afterwards = {{{hide("Form5"), hide("Form7"), hide("Form26")},
                         {hide("Form6"), hide("Form7"), hide("Form8"), hide("Form26")},
                         {hide("Form5"), hide("Form6"), hide("Form8"), hide("Form26")},
                         {}}}},
    };
    return members;
}

const SwitchMember& switchMemberOf(std::string_view screen) {
    for (const SwitchMember& m : switchMembers()) {
        if (m.screen == screen) return m;
    }
    throw std::logic_error("no question-type switch for " + std::string(screen));
}

Screen& chapterSingleChoiceScreen(Screen& from) {
    Screen& chapterStudy = from.form("Form2");
    bool firstDrill = false;
    for (int i = 0; i <= LastChapterOfFirstDrill; ++i) {
        firstDrill = chapterStudy.ctl("Optton", i).value() || firstDrill;
    }
    return from.form(firstDrill ? "Form6" : "Form8");
}

void unloadIfLoaded(Screen& from, std::string_view screen) {
    if (Screen* s = from.program().existing(screen)) s->Unload();
}

void switchQuestionType(Screen& self, const SwitchMember& member) {
    const std::string chosen = self.ctl("Combo3").text();
    int type = 0;
    while (type < 4 && chosen != texts::QuestionTypes[type]) ++type;
    if (type == 4) return;  // typed text that names no type
    const auto chosenType = static_cast<QuestionType>(type);
    if (chosenType == member.ownType) {
        self.Show();
        return;
    }
    const bool choice =
        chosenType == QuestionType::SingleChoice || chosenType == QuestionType::MultipleChoice;
    if (choice && member.choicesIdleOnChooserRoad) {
        const Screen* chooser = self.program().existing(WrittenAnswerChooserForm);
        if (chooser && chooser->loaded()) {
            // Nothing opens, so the list must not go on naming a type that
            // is not on view: it names this screen's own type again, and
            // opens on it next time.
            putBackOwnType(self.ctl("Combo3"), member.ownType);
            return;
        }
    }
    switch (chosenType) {
        case QuestionType::SingleChoice: openSingleChoice(self); break;
        case QuestionType::MultipleChoice: openMultipleChoice(self, member); break;
        default: openWrittenAnswer(self, chosenType); break;
    }
    for (const ScreenStep& step : member.afterwards[type]) {
        if (step.kind == ScreenStep::Hide) {
            // Hiding a screen that is not loaded loads it, hidden.
            self.form(step.screen).Hide();
        } else {
            unloadIfLoaded(self, step.screen);
        }
    }
}

}  // namespace practice
