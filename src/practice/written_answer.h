#pragma once
// What the written-answer drills Form7 (short answer) and Form26 (essay) add
// to the practice screens: their banks seen as drills, so that the common
// navigation steps through them, the buttons "答案" and "图示", and the
// figure windows those buttons open.
#include <string>
#include <string_view>
#include <vector>

#include "exam/shared/screen.h"
#include "practice/drill_bank.h"
#include "practice/essay_bank.h"

namespace practice {

// The short-answer bank as a drill: the model answer stands where a choice
// drill keeps its analysis, so "答案" fills the analysis window as "分析" does.
const DrillBank& shortAnswerDrill();
const DrillBank& essayDrill();

// The essay section that the captions and the set list's selection name.
const EssaySection* findEssaySection(std::string_view chapter, std::string_view section,
                                     int setListIndex);

// What a short answer reads when its answer is a diagram.
inline constexpr std::string_view SeeFigureAnswer = "见图示。";

// One window per figure. Windows are named after the question whose row
// first shows them ("FigureS2Q3a": section 2, question 3, first window of
// "图示"; "KeyFigureS1Q6b": the second of "答案"), and the short answer's
// diagram, which no essay row shows, is "ShortAnswerFigure".
struct FigureWindowEntry {
    std::string name;
    const EssayFigure* figure;
};
const std::vector<FigureWindowEntry>& figureWindows();
// The window of a picture; empty for a picture no figure names.
std::string figureWindowName(std::string_view picture);
inline constexpr const char* ShortAnswerFigureWindow = "ShortAnswerFigure";

// The written drills' own buttons.
void shortAnswerFigure_Click(exam::Screen& self);  // Form7 "图示"
void essayFigure_Click(exam::Screen& self);        // Form26 "图示"
void essayKey_Click(exam::Screen& self);           // Form26 "答案"

}  // namespace practice
