#pragma once
// The built-in English (I) mock paper "全真模拟考试试题(一)": constant texts that
// Form28's load step copies into the question and passage tables.
#include <array>
#include <string>
#include <string_view>

namespace exam {

// One question of the paper. Fields that the loader does not write for a
// question (options and analysis of questions 36 to 71) are left empty here.
struct PaperOneItem {
    std::string_view questionText;
    std::string_view optionA;
    std::string_view optionB;
    std::string_view optionC;
    std::string_view optionD;
    std::string_view rightAnswer;
    std::string_view analysisText;
};

// Indexed by question number 1..71; element 0 is unused and empty.
const std::array<PaperOneItem, 72>& paperOneItems();

// The passages by passage-table slot: 2 the close test, 3 to 5 the three
// reading passages. Any other slot gives an empty text.
std::string paperOnePassage(int slot);

}  // namespace exam
