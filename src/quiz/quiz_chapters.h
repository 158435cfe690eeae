#pragma once
// The nine chapters of the quiz, in the order of its chapter picker, with the
// number of questions each holds. Everything that needs to know "which
// chapter, how many questions" asks here by the picker's exact text: the
// chapter choice, both screens' stepping and the marking.
#include <array>
#include <optional>
#include <string_view>

namespace quiz {

struct ChapterEntry {
    std::string_view name;
    int questionCount;
};

inline constexpr std::array<ChapterEntry, 9> QuizChapters{{
    {"管理系统中计算机应用概论", 40},
    {"企业管理的信息化平台", 40},
    {"管理信息系统的开发策略", 25},
    {"信息系统规划和可行性研究", 10},
    {"系统分析", 30},
    {"系统总体设计", 30},
    {"系统详细设计", 20},
    {"系统实施", 25},
    {"系统的管理与维护", 30},
}};

// The answer card has a column for the longest chapter.
inline constexpr int CardColumns = 40;

// Where a picker text stands in the list: exact, whole-text equality, with
// no trimming and no case folding, so a trailing blank names no chapter.
inline std::optional<std::size_t> chapterPosition(std::string_view pickerText) {
    for (std::size_t i = 0; i < QuizChapters.size(); ++i) {
        if (QuizChapters[i].name == pickerText) return i;
    }
    return std::nullopt;
}

// N of the chapter the text names; none for an empty or typed text.
inline std::optional<int> chapterQuestionCount(std::string_view pickerText) {
    const auto position = chapterPosition(pickerText);
    if (!position) return std::nullopt;
    return QuizChapters[*position].questionCount;
}

}  // namespace quiz
