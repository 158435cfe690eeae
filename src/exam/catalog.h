#pragma once
// Every screen of the program, registered by name with the screen layer.
#include "exam/shared/program.h"

namespace exam {

inline constexpr const char* StartScreen = "Form1";

void registerAllScreens(Program& program);

}  // namespace exam
