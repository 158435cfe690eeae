#pragma once
// What the syllabus expects of each section: the overview that chapter study
// shows for a chapter option and a section position. Lines joined by CR LF.
#include <span>
#include <string_view>

namespace practice {

struct SectionOverview {
    int chapterOption;  // the chapter option's Index, 0 to 13
    int listIndex;      // the section's position in the section list
    std::string_view text;
};

// In the order the keys are tried.
std::span<const SectionOverview> sectionOverviews();

}  // namespace practice
