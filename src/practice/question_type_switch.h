#pragma once
// The question-type switch: the handler of every practice screen's type list
// "习题类型". One procedure serves all five practice screens; what sets them
// apart (which screens each hides or unloads afterwards, where the
// multiple-choice screen takes its captions from, whether it gets the start
// prompt) is the member table of each screen.
#include <array>
#include <string_view>
#include <vector>

#include "exam/shared/screen.h"

namespace practice {

// The written-answer chooser, which opens the written drills on a course of
// its own.
inline constexpr const char* WrittenAnswerChooserForm = "Form60";

enum class QuestionType { SingleChoice, MultipleChoice, ShortAnswer, Essay };

struct ScreenStep {
    enum Kind { Hide, Unload };
    Kind kind;
    const char* screen;
};

struct SwitchMember {
    const char* screen;
    QuestionType ownType;
    // The multiple-choice screen's captions come from the chapter's
    // single-choice screen rather than from this one.
    bool captionsFromSingleChoiceScreen;
    // The multiple-choice screen's type label gets the start prompt.
    bool promptsMultipleChoice;
    // The two choice types do nothing while the written-answer chooser is
    // loaded (but put the own type back into the list): its course has no
    // choice drills, and chapter study, which names the single-choice
    // screen, is not on that road.
    bool choicesIdleOnChooserRoad;
    // After the target is written, by chosen type (the own type's is empty).
    std::array<std::vector<ScreenStep>, 4> afterwards;
};

// The members of Form6, Form8, Form5, Form7 and Form26.
const std::vector<SwitchMember>& switchMembers();
// The member of the named screen; throws for a screen that is not one.
const SwitchMember& switchMemberOf(std::string_view screen);

// Runs the switch for `self`, whose own type list names the chosen type.
void switchQuestionType(exam::Screen& self, const SwitchMember& member);

// The single-choice screen of the chapter that chapter study has chosen:
// the split by which chapter study opens one.
exam::Screen& chapterSingleChoiceScreen(exam::Screen& from);

// Unloads the named screen when it is loaded; a screen that was never even
// created cannot be loaded, so it is left alone.
void unloadIfLoaded(exam::Screen& from, std::string_view screen);

}  // namespace practice
