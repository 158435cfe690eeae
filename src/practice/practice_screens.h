#pragma once
// The practice section's screens: its main menu, chapter study, the notice
// window and the drills of every question type.
#include "exam/shared/program.h"

namespace practice {

void registerPracticeScreens(exam::Program& program);

}  // namespace practice
