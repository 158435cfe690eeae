// Any text given to the scenario runner as a file: the parser must either
// read steps or name the first malformed line, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Includes are looked up below a folder that does not exist.
    const scenario::Script script = scenario::parseScript(text, "/nonexistent-fuzz-folder");
    if (script.error && script.error->message.empty()) std::abort();
    for (const scenario::Step& step : script.steps) {
        if (step.line <= 0) std::abort();
    }
    return 0;
}
