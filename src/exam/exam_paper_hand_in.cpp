// The hand-ins of the paper screens' five HandInButtons.
#include "exam/exam_paper_screen.h"

namespace exam {

void ExamPaperScreen::bindHandIns() {}

}  // namespace exam
