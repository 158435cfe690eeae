#pragma once
// A figure window: one diagram of the written-answer drills (a question's
// figure or a model answer drawn as a diagram), shown as a built-in picture
// under a caption that names its question. One class serves every figure;
// the registration gives each its own window.
#include <string>

#include "exam/shared/screen.h"
#include "practice/essay_bank.h"

namespace practice {

exam::ScreenDesign figureWindowDesign(const EssayFigure& figure);

class FigureWindow : public exam::Screen {
 public:
    FigureWindow(exam::Program& program, std::string name, const EssayFigure& figure);
};

}  // namespace practice
