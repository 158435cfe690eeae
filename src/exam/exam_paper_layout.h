#pragma once
// Where each question of the English (I) paper lives on the paper screens:
// the names of its answer-card cells and number label (choice questions 1 to
// 35) or of its answer box and number label (written questions 36 to 71).
// The design, the part display and the hand-ins all find their controls here.
#include <array>
#include <string>

namespace exam::paper_layout {

inline constexpr int FirstChoiceQuestion = 1;
inline constexpr int LastChoiceQuestion = 35;
inline constexpr int FirstWrittenQuestion = 36;
inline constexpr int LastWrittenQuestion = 71;  // the part VII passage

inline std::string labelName(int n) { return "Label" + std::to_string(n); }
inline std::string textName(int n) { return "Text" + std::to_string(n); }

// The control array of the four cells "[A]".."[D]" (Index 1..4) of choice
// question q.
inline std::string cellArray(int q) { return labelName(q <= 4 ? q + 37 : q + 72); }

// The "(q)" label above those cells.
inline std::string choiceNumberLabel(int q) { return labelName(q <= 30 ? q + 7 : q + 11); }

// The answer box of written question q. Text18 is the part view, so the boxes
// skip from Text17 (question 52) to Text19 (question 53).
inline std::string answerBox(int q) { return textName(q <= 52 ? q - 35 : q - 34); }

// The "q." labels beside the boxes of questions 36 to 70 (question 71 has
// none). The names were handed out as the screen grew, so they are a table.
inline constexpr std::array<int, 35> WrittenNumberLabels{
    57, 63, 64, 65, 66, 67, 68, 1,  5,   47,  48,  49,  50,  51,  52,  54,  56,  58,
    61, 70, 71, 72, 73, 74, 75, 76, 108, 109, 110, 111, 112, 113, 114, 115, 116,
};

inline std::string writtenNumberLabel(int q) { return labelName(WrittenNumberLabels[q - 36]); }

// The seven part tabs, for parts I..VII.
inline constexpr std::array<int, 7> PartTabs{123, 122, 121, 120, 119, 118, 117};

inline std::string partTab(int part) { return labelName(PartTabs[part - 1]); }

// The box that takes the focus when a written part (IV..VII) is shown:
// that of the part's first question.
inline std::string firstBoxOfPart(int part) {
    constexpr std::array<int, 4> firstQuestion{36, 56, 66, 71};
    return answerBox(firstQuestion[part - 4]);
}

}  // namespace exam::paper_layout
