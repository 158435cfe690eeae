// The runner that ctest uses for tests/scenarios: the whole program.
#include "exam/catalog.h"
#include "scenario_executor.h"

namespace scenario {

Catalog runnerCatalog() { return {exam::registerAllScreens, exam::StartScreen}; }

}  // namespace scenario
