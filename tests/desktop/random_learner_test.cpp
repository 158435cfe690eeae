// The random learner at the real front end (random_learner.h), from fixed
// seeds, one test each so that they run side by side. As with the core's
// random-event tester: ZK_RANDOM_SEED=N runs that one seed in place of the
// fixed ones, ZK_RANDOM_STEPS=N sets the steps per seed, ZK_RANDOM_VERBOSE=1
// prints what each seed reached. ZK_LEARNER_REPORT_DIR names a folder where
// each seed leaves what it reached, for the long run's summary.
// ZK_LEARNER_MEMORY_STEPS=N runs the long run's memory check over N steps.
#include "random_learner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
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

// The process's resident size in kB, as /proc/self/statm counts it.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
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

// The program's memory over a long session: over N steps (100,000 in the
// long run) the learner's resident size stays within a few MB of where it
// stood early on, once fonts, glyphs and Qt's pixmap cache have filled. It
// is read a hundred times, and where it stood is the median of the readings
// over the second and third tenths of the run, against that of the last
// two: a window that happens to be open at a reading, or a bulge of the
// heap for a few thousand steps, moves neither. With Fusion's pixmap names
// minted anew for every control of every window opened (names Qt 6.4 keeps
// for good) it grew by about 0.3 MB every 1,000 steps, some 20 MB between
// the two; since, the two medians of each of three seeds stay within 2 MB
// of each other, and over 300,000 steps it did not grow either. The bound
// leaves room for the heap's ups and downs. Not under the sanitizers, whose
// shadow memory and quarantine of freed memory swamp what the program keeps.
TEST(DesktopLearnerMemory, ResidentSizeStaysFlatOverALongRun) {
    const int steps = envInt("ZK_LEARNER_MEMORY_STEPS", 0);
    if (steps <= 0) GTEST_SKIP() << "ZK_LEARNER_MEMORY_STEPS sets no steps: a long run's check";
    constexpr long kAllowedGrowthKb = 8 * 1024;
    const int seed = envInt("ZK_RANDOM_SEED", 1);
    const int every = std::max(1, steps / 100);
    std::vector<long> readings;  // kB, after every `every` steps
    zk::testing::DesktopLearner learner(static_cast<std::uint64_t>(seed));
    learner.onStep([&](int step) {
        if (step % every == 0) readings.push_back(residentKb());
    });
    learner.run(steps);
    ASSERT_FALSE(learner.report().failed);
    ASSERT_GE(readings.size(), 10u);
    // The median of the readings from the start of one tenth of the run to
    // the start of another.
    const auto median = [&](std::size_t fromTenth, std::size_t toTenth) {
        const std::size_t n = readings.size();
        std::vector<long> part(readings.begin() + fromTenth * n / 10,
                               readings.begin() + toTenth * n / 10);
        std::nth_element(part.begin(), part.begin() + part.size() / 2, part.end());
        return part[part.size() / 2];
    };
    const long early = median(1, 3);
    const long late = median(8, 10);
    const auto at = [&](std::size_t tenths) {
        const std::size_t i = tenths * readings.size() / 10 - 1;
        return std::to_string(readings[i] / 1024) + " MB after " + std::to_string((i + 1) * every);
    };
    // The long run's summary line.
    std::cout << "learner memory: " << steps << " steps of seed " << seed << " in "
              << learner.report().realMs / 1000 << " s, resident " << at(1) << ", " << at(5) << ", "
              << at(10) << " steps; median " << early / 1024
              << " MB over the second and third tenths, " << late / 1024
              << " MB over the last two\n";
    std::string all;
    for (long kb : readings) all += " " + std::to_string(kb / 1024);
    EXPECT_LE(late - early, kAllowedGrowthKb)
        << "resident " << (late - early) / 1024 << " MB more at the end of the run than early on; "
        << "every " << every << " steps (MB):" << all;
}

}  // namespace
