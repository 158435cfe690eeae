#pragma once
// The chapter quiz's questions: nine chapters of the management-systems
// course, each with its fixed count and answer letters.
#include <span>
#include <string_view>

namespace quiz {

struct QuizQuestion {
    std::string_view text;
    std::string_view optionA, optionB, optionC, optionD;
    std::string_view rightAnswer;  // "A" to "D"
    std::string_view analysis;     // begins "解析："
};

struct QuizChapter {
    std::string_view name;                    // the chapter picker's entry, also its key
    std::span<const QuizQuestion> questions;  // numbered 1 to N
};

// In the order of the chapter picker.
std::span<const QuizChapter> chapterBank();

}  // namespace quiz
