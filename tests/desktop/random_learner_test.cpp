// The random learner at the real front end (random_learner.h), from fixed
// seeds, one test each so that they run side by side. As with the core's
// random-event tester: ZK_RANDOM_SEED=N runs that one seed in place of the
// fixed ones, ZK_RANDOM_STEPS=N sets the steps per seed, ZK_RANDOM_VERBOSE=1
// prints what each seed reached. ZK_LEARNER_REPORT_DIR names a folder where
// each seed leaves what it reached, for the long run's summary.
#include "random_learner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "real_program.h"

namespace {

using zk::testing::LearnerReport;

constexpr int kSeeds = 4;
// A few seconds a seed, under the sanitizers too.
constexpr int kDefaultSteps = 600;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

double stepsPerSecond(const LearnerReport& r) {
    return r.realMs > 0 ? 1000.0 * r.steps / static_cast<double>(r.realMs) : 0.0;
}

void save(const LearnerReport& r, std::ostream& out) {
    out << "steps " << r.steps << "\nruns " << r.runs << "\nreal_ms " << r.realMs << "\nwaited_ms "
        << r.waitedMs << "\n";
    for (const auto& name : r.screensShown) out << "screen " << name << "\n";
    for (const auto& [action, n] : r.actions) out << "action " << n << " " << action << "\n";
}

void load(std::istream& in, LearnerReport& r) {
    for (std::string word; in >> word;) {
        if (word == "steps" || word == "runs") {
            int n = 0;
            in >> n;
            (word == "steps" ? r.steps : r.runs) += n;
        } else if (word == "real_ms" || word == "waited_ms") {
            std::int64_t ms = 0;
            in >> ms;
            (word == "real_ms" ? r.realMs : r.waitedMs) += ms;
        } else if (word == "screen") {
            in >> word;
            r.screensShown.insert(word);
        } else if (word == "action") {
            long n = 0;
            std::string action;
            in >> n;
            std::getline(in >> std::ws, action);
            r.actions[action] += n;
        }
    }
}

std::vector<std::string> neverShown(const LearnerReport& r) {
    std::vector<std::string> never;
    for (const auto& name : zk::testing::registeredScreenNames()) {
        if (!r.screensShown.count(name)) never.push_back(name);
    }
    return never;
}

// Which screens were shown at least once, which never, and what was done.
void print(const LearnerReport& r, const std::string& heading, std::ostream& out) {
    const auto never = neverShown(r);
    out << heading << ": " << r.steps << " steps in " << r.runs << " runs, "
        << static_cast<int>(stepsPerSecond(r)) << " steps a second, " << r.waitedMs / 60000
        << " minutes let pass; " << r.screensShown.size() << " of "
        << r.screensShown.size() + never.size() << " screens shown\n  never shown:";
    for (const auto& name : never) out << " " << name;
    out << "\n  actions:";
    for (const auto& [action, n] : r.actions) out << " " << action << " " << n << ";";
    out << "\n";
}

class DesktopLearnerTest : public ::testing::TestWithParam<int> {};

TEST_P(DesktopLearnerTest, NoBrokenRelationAndNoEscapedException) {
    const int only = envInt("ZK_RANDOM_SEED", 0);
    if (only != 0 && GetParam() != 1) GTEST_SKIP() << "running seed " << only << " only";
    const int seed = only != 0 ? only : GetParam();
    zk::testing::DesktopLearner learner(static_cast<std::uint64_t>(seed));
    learner.run(envInt("ZK_RANDOM_STEPS", kDefaultSteps));
    const LearnerReport& report = learner.report();
    std::ostringstream summary;
    print(report, "seed " + std::to_string(seed), summary);
    ::testing::Test::RecordProperty("summary", summary.str());
    if (envInt("ZK_RANDOM_VERBOSE", 0)) std::cout << summary.str();
    if (const char* dir = std::getenv("ZK_LEARNER_REPORT_DIR"); dir && *dir) {
        std::ofstream out(std::string(dir) + "/seed-" + std::to_string(seed) + ".txt");
        save(report, out);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DesktopLearnerTest, ::testing::Range(1, kSeeds + 1));

// The long run's summary over its seeds, which run in processes of their
// own and leave what they reached in ZK_LEARNER_REPORT_DIR.
TEST(DesktopLearnerLongRun, Summary) {
    const char* dir = std::getenv("ZK_LEARNER_REPORT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ZK_LEARNER_REPORT_DIR names no seeds' reports";
    LearnerReport all;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("seed-", 0) != 0) continue;
        std::ifstream in(entry.path());
        load(in, all);
        ++seeds;
    }
    ASSERT_GT(seeds, 0) << "no seed left its report in " << dir;
    print(all, "desktop learner, " + std::to_string(seeds) + " seeds", std::cout);
    // The long run's summary line.
    const auto never = neverShown(all);
    std::cout << "desktop learner: " << all.steps << " steps over " << seeds
              << " seeds at the real front end, " << static_cast<int>(stepsPerSecond(all))
              << " steps a second a seed, no broken relation; " << all.screensShown.size() << " of "
              << all.screensShown.size() + never.size() << " screens shown";
    if (!never.empty()) {
        std::cout << " (never:";
        for (const auto& name : never) std::cout << " " << name;
        std::cout << ")";
    }
    std::cout << "\n";
}

}  // namespace
