#include "exam/catalog.h"

#include <memory>

#include "exam/analysis_window.h"

namespace exam {

void registerAllScreens(Program& program) {
    // Each screen family adds its screens here.
    program.registerScreen("Form9", [](Program& p) { return std::make_unique<AnalysisWindow>(p); });
}

}  // namespace exam
