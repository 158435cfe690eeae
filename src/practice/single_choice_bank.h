#pragma once
// The single-choice drills' questions: one set per section of chapter study,
// with the right option and a one-line analysis of each question. Constant
// text built into the program; the drills find a section by exact equality
// of its chapter and section captions.
#include <array>
#include <span>
#include <string_view>

namespace practice {

struct ChoiceQuestion {
    std::string_view text;                    // begins with its own number
    std::array<std::string_view, 4> options;  // options A to D, each with its letter
    char right;                               // 'A' to 'D'
    std::string_view analysis;                // one line: why the right option is right
};

struct ChoiceSection {
    std::string_view chapter;  // the chapter caption, as chapter study writes it
    std::string_view section;  // the section caption
    // The set list must stand at its first item for the section to match.
    bool needsFirstSet;
    // Which end-of-set notice the section shows (0, 1, 2: the first drill's
    // notices A, B, C; the second drill has only one).
    int endNotice;
    std::span<const ChoiceQuestion> questions;  // numbered 1 to N
};

// The first drill (chapter options 0 to 6): 20 sections, 183 questions.
std::span<const ChoiceSection> firstSingleChoiceBank();
// The second drill (chapter options 7 to 13): 17 sections, 148 questions.
std::span<const ChoiceSection> secondSingleChoiceBank();

}  // namespace practice
