#pragma once
// The chapter quiz and its review.
#include "exam/shared/program.h"

namespace quiz {

void registerQuizScreens(exam::Program& program);

}  // namespace quiz
