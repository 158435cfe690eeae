#include "exam/exam_paper_screen.h"

namespace exam {

ScreenDesign examPaperDesign(const ExamPaperVariant& variant) {
    ScreenDesign d;
    d.caption = "全国高等教育自学考试历年真题+模拟试卷";
    d.backColor = variant.background;
    return d;
}

ExamPaperScreen::ExamPaperScreen(Program& program, const ExamPaperVariant& variant)
    : Screen(program, variant.name, examPaperDesign(variant)), variant_(variant) {
    bindHandIns();
}

void ExamPaperScreen::Form_Load() {}

}  // namespace exam
