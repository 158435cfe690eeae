#pragma once
// The examination's screens: the start road, both paper screens and every
// window they open.
#include "exam/shared/program.h"

namespace exam {

void registerExamScreens(Program& program);

}  // namespace exam
