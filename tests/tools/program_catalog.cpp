// The runner that ctest uses for tests/scenarios: the whole program.
#include "catalog/catalog.h"
#include "scenario_executor.h"

namespace scenario {

Catalog runnerCatalog() { return {catalog::registerAllScreens, catalog::StartScreen}; }

}  // namespace scenario
