#pragma once
// The program-wide data that several screens share besides their controls.
// It lives for the whole run, starts empty or zero, and is never saved.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace exam {

struct QuestionSlot {
    std::string questionText;
    std::string optionA;
    std::string optionB;
    std::string optionC;
    std::string optionD;
    std::string rightAnswer;
    std::string analysisText;
};

// Slots of ExamScores.
enum ScoreSlot : int {
    ChoicePartsScore = 1,
    WordSpellingScore = 2,
    WordFormScore = 3,
    ChineseToEnglishScore = 4,
    EnglishToChineseScore = 5,
    Question45Score = 6,
    Question46Score = 7,
    Question47Score = 8,
    ExamTotal = 9,
};

struct Module1 {
    // Slot = the question's own number; slot 0 stays empty.
    std::array<QuestionSlot, 81> questionTable{};
    // 2: close passage, 3 to 5: reading passages.
    std::array<std::string, 11> passageTable{};
    // Empty at the start of a run, which compares and counts as 0; every
    // store puts a 16-bit value.
    std::optional<std::int16_t> questionNo;
    std::array<std::int16_t, 11> examScores{};

    int questionNumber() const { return questionNo.value_or(0); }
};

}  // namespace exam
