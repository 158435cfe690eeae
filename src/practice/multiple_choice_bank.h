#pragma once
// The multiple-choice drill's questions: one set per section of chapter
// study. No key is stored: the drill never marks the learner's ticks (the
// intended right options stand in the source beside each entry).
#include <array>
#include <span>
#include <string_view>

namespace practice {

struct MultipleChoiceQuestion {
    int number;  // its number within the section; one section skips a number
    std::string_view stem;
    std::array<std::string_view, 4> options;  // options A to D, each with its letter
};

struct MultipleChoiceSection {
    std::string_view chapter;
    std::string_view section;
    int last;  // N: the largest number, where "下一题" stops
    std::span<const MultipleChoiceQuestion> questions;
};

// 37 sections in chapter study's order, 217 questions.
std::span<const MultipleChoiceSection> multipleChoiceBank();

}  // namespace practice
