#pragma once
// Every screen of the program, registered by name with the screen layer, and
// the two screens a run can start on.
#include "exam/shared/program.h"

namespace catalog {

// The examination's start screen: where the program opens by default.
inline constexpr const char* StartScreen = "Form1";
// The practice section's main menu: where `--practice` opens the program.
inline constexpr const char* PracticeStartScreen = "Form59";

void registerAllScreens(exam::Program& program);

}  // namespace catalog
