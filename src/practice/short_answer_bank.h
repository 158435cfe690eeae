#pragma once
// The short-answer drill's questions and model answers: 38 sections of the
// management-systems course, 137 questions. The drill finds a section by
// exact equality of its chapter and section captions.
#include <span>
#include <string_view>

namespace practice {

struct ShortAnswerQuestion {
    std::string_view question;  // "   k." and the question
    std::string_view answer;    // the model answer that "答案" shows
};

struct ShortAnswerSection {
    std::string_view chapter;
    std::string_view section;
    std::span<const ShortAnswerQuestion> questions;  // numbered 1 to N
};

// In the order the sections are tried (chapter by chapter).
std::span<const ShortAnswerSection> shortAnswerBank();

}  // namespace practice
