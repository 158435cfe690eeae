#pragma once
// Six chapters of a computer-fundamentals course that the review's number
// cells can show when their chapter name stands in the review's chapter
// label.
#include <array>
#include <span>
#include <string_view>

namespace quiz {

struct OtherCourseEntry {
    std::string_view question;  // "k." and the question
    // Two lines (A and B, then C and D) or four (one option each); the
    // lines past optionLineCount are empty.
    std::array<std::string_view, 4> optionLines;
    int optionLineCount;
    char right;  // 'A' to 'D'
};

struct OtherCourseChapter {
    std::string_view name;
    std::span<const OtherCourseEntry> entries;  // question k at index k - 1
};

// In the order a click compares them.
std::span<const OtherCourseChapter> otherCourseCellBank();

}  // namespace quiz
