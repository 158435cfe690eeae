// Runs scenario files: each one a fresh run of the program, driven the way a
// learner drives it and checked through the screen layer.
//
//   scenario_runner [--trace] FILE_OR_FOLDER...
//
// --trace prints every step before it runs.
// Prints one line per file and a last line "N passed, N failed"; exits with
// 1 when any file failed, 2 when the arguments are wrong.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "scenario_executor.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> collect(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--trace") continue;
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(p)) {
                if (entry.is_regular_file() && entry.path().extension() == ".scn") {
                    found.push_back(entry.path());
                }
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(p);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    bool trace = false;
    for (int i = 1; i < argc; ++i) trace = trace || std::string(argv[i]) == "--trace";
    if (argc - (trace ? 1 : 0) < 2) {
        std::cerr << "usage: " << argv[0] << " [--trace] FILE.scn|FOLDER...\n";
        return 2;
    }
    const scenario::Catalog catalog = scenario::runnerCatalog();
    int passed = 0;
    int failed = 0;
    for (const fs::path& file : collect(argc, argv)) {
        if (trace) std::cout << file.string() << "\n";
        const scenario::Outcome outcome = runScript(scenario::parseScriptFile(file.string()),
                                                    catalog, trace ? &std::cout : nullptr);
        if (outcome.passed) {
            std::cout << "pass " << file.string() << "\n";
            ++passed;
        } else {
            // A failure inside an included file names that file.
            std::cout << "FAIL " << (outcome.file.empty() ? file.string() : outcome.file);
            if (outcome.line > 0) std::cout << ":" << outcome.line;
            std::cout << ": " << outcome.message << "\n";
            ++failed;
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed > 0 ? 1 : 0;
}
