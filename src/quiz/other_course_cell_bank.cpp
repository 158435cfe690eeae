#include "quiz/other_course_cell_bank.h"

namespace quiz {

std::span<const OtherCourseChapter> otherCourseCellBank() { return {}; }

}  // namespace quiz
