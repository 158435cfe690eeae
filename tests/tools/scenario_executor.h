#pragma once
// Runs one scenario: a fresh program on a headless platform, the start
// screen shown (the catalog's, or the one a first `start` step names), then
// every step in order until the first one that fails.
#include <functional>
#include <iosfwd>
#include <string>

#include "exam/shared/program.h"
#include "scenario_script.h"

namespace scenario {

// Which screens the program has and which one it starts on.
struct Catalog {
    std::function<void(exam::Program&)> registerScreens;
    std::string startScreen;
};

struct Outcome {
    bool passed = true;
    int line = 0;      // of the failed step, 0 when the failure is not a step's
    std::string file;  // the file that line is in, when it came from one
    std::string message;
};

// With `trace`, every step is written there before it runs.
Outcome runScript(const Script& script, const Catalog& catalog, std::ostream* trace = nullptr);

}  // namespace scenario

namespace scenario {
// The screens this build of the runner drives: the program's own, or the
// small test screens of the runner's self-test.
Catalog runnerCatalog();
}  // namespace scenario
