#include "practice/figure_window.h"

namespace practice {

using namespace exam;

// The window takes the size of its picture on the desktop; the size here is
// the one a window without its picture keeps.
ScreenDesign figureWindowDesign(const EssayFigure& figure) {
    ScreenDesign d;
    d.caption = std::string(figure.caption);
    d.clientWidth = 9600;
    d.clientHeight = 7200;
    d.backColor = colors::White;
    d.picture = std::string(figure.picture);
    d.sizedToPicture = true;
    d.border = WindowBorder::FixedSingle;
    d.maxButton = false;
    return d;
}

// Nothing is written into a figure window and it has no controls: it is
// shown, looked at and closed.
FigureWindow::FigureWindow(Program& program, std::string name, const EssayFigure& figure)
    : Screen(program, std::move(name), figureWindowDesign(figure)) {}

}  // namespace practice
