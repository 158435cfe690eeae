// The answer card's cells and the right-button guard of the part view and of
// the first seven answer boxes. The card's cells are the only record of the
// learner's choices: the choice hand-in reads their colours back.
#include <string>

#include "exam/anti_copy_menu.h"
#include "exam/exam_paper_layout.h"
#include "exam/exam_paper_screen.h"

namespace exam {

namespace {

constexpr Color Chosen = colors::Black;
constexpr Color NotChosen = colors::White;

// The boxes whose text the guard keeps from being copied by the mouse.
constexpr const char* GuardedBoxes[] = {"Text18", "Text1", "Text2", "Text3",
                                        "Text4",  "Text5", "Text6", "Text7"};

}  // namespace

// Every cell array (Label38_Click for question 1 .. Label107_Click for
// question 35) runs the same rule on its own four cells.
void ExamPaperScreen::bindCard() {
    for (int q = paper_layout::FirstChoiceQuestion; q <= paper_layout::LastChoiceQuestion; ++q) {
        const std::string cells = paper_layout::cellArray(q);
        onIndexedClick(cells, [this, cells](int index) { CardCellClick(cells, index); });
    }
    for (const char* box : GuardedBoxes) {
        on(box, EventKind::MouseDown,
           [this, box](const EventArgs& a) { AntiCopyMenu(*this, box, a); });
    }
}

// The clicked cell turns black and the other three white, all four written
// every time: clicking the black cell again changes nothing, and no click
// can leave a question with two marks or take its mark away.
void ExamPaperScreen::CardCellClick(const std::string& cellArray, int index) {
    if (index < 1 || index > 4) return;
    for (int k = 1; k <= 4; ++k) {
        ctl(cellArray, k).setBackColor(k == index ? Chosen : NotChosen);
    }
}

}  // namespace exam
