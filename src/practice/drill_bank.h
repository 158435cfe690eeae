#pragma once
// The drills' view of their banks: one shape for the single-choice and the
// multiple-choice banks, so that one navigation, one answer check and one
// analysis serve every drill. A section is found by the practice screen's
// SectionKey, a question by its number.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace practice {

struct DrillQuestion {
    int number;
    std::string_view text;
    std::array<std::string_view, 4> options;
    std::optional<int> right;  // 0 to 3 for A to D; none where the bank keeps no key
    std::string_view analysis;
};

struct DrillSection {
    std::string_view chapter;
    std::string_view section;
    bool needsFirstSet;  // the set list must stand at its first item
    int last;            // N: where "下一题" stops
    int endNotice;       // which of the drill's end-of-set notices
    std::vector<DrillQuestion> questions;

    const DrillQuestion* question(int number) const;
};

using DrillBank = std::vector<DrillSection>;

// The first section, in bank order, that the captions and the set list's
// selection name; null when none does.
const DrillSection* findSection(const DrillBank& bank, std::string_view chapter,
                                std::string_view section, int setListIndex);

const DrillBank& firstSingleChoiceDrill();
const DrillBank& secondSingleChoiceDrill();
const DrillBank& multipleChoiceDrill();

}  // namespace practice
