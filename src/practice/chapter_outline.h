#pragma once
// The chapters of chapter study and the sections of each, in the order of
// the chapter options and of the section list. Their captions are the keys
// by which every practice bank finds a section.
#include <array>
#include <span>
#include <string_view>

namespace practice {

struct Chapter {
    std::string_view caption;
    std::span<const std::string_view> sections;
};

inline constexpr int ChapterCount = 14;
// Chapter options 0 to 6 are practised on the first single-choice screen,
// 7 to 13 on the second.
inline constexpr int LastChapterOfFirstDrill = 6;

const std::array<Chapter, ChapterCount>& chapterOutline();

}  // namespace practice
