// The random-event tester: a learner who clicks, picks, types hostile text,
// right-clicks, closes windows, answers message boxes and lets time pass, at
// random among what the screens on view allow, from fixed seeds. The whole
// program runs (every registered screen) and is driven through the screen
// layer only, as the desktop front end drives it. A run that ends starts
// again on a fresh program.
//
// It fails on an escaping exception, a sanitizer report, or a broken rule
// that the program promises (see checkInvariants). Every failure names the
// seed and the last actions; ZK_RANDOM_SEED=N runs one seed (a failed one,
// or new ones to explore),
// ZK_RANDOM_STEPS=N changes the number of steps per seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"

namespace exam {
namespace {

constexpr int kSeeds = 20;
constexpr int kDefaultSteps = 3000;

// Screens of the practice section: they step QuestionNo with meanings of
// their own (question numbers), so the paper screens' part range only holds
// in runs that never opened one of them.
const std::set<std::string> kPracticeSide{"Form2", "Form3", "Form4",  "Form5",  "Form6",
                                          "Form7", "Form8", "Form26", "Form59", "Form60"};

// Every screen the finished program has.
const std::set<std::string> kProgramScreens{
    "Form1",  "Form2",  "Form3",  "Form4",  "Form5",  "Form6",  "Form7",  "Form8",  "Form9",
    "Form10", "Form13", "Form15", "Form16", "Form17", "Form18", "Form20", "Form21", "Form22",
    "Form26", "Form27", "Form28", "Form29", "Form30", "Form31", "Form32", "Form33", "Form34",
    "Form35", "Form36", "Form37", "Form49", "Form58", "Form59", "Form60"};

// The practice section's main menu.
constexpr const char* kPracticeMenu = "Form59";

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Watches every notice of the screen layer for the rules it must keep.
class LayerWatch : public ScreenObserver {
 public:
    void screenLoaded(Screen& s) override {
        everLoaded.insert(s.name());
        ++loads[s.name()];
        if (allLoaded) allLoaded->insert(s.name());
    }
    void controlChanged(Screen& s, const Control& c, Prop) override {
        if (!s.loaded())
            broken.push_back("a control of " + s.name() +
                             " changed while it was not loaded: " + c.key());
    }
    void focusChanged(Screen& s, const Control& c) override {
        if (!s.loaded())
            broken.push_back("focus moved on " + s.name() + " while it was not loaded: " + c.key());
    }
    void screenVisibilityChanged(Screen& s) override {
        if (s.visible() && !s.loaded())
            broken.push_back(s.name() + " became visible without being loaded");
    }

    std::set<std::string> everLoaded;            // in this run
    std::map<std::string, int> loads;            // in this run
    std::set<std::string>* allLoaded = nullptr;  // in every run of the seed
    std::vector<std::string> broken;
};

const std::vector<std::string>& hostileTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"",         "\r\n",  "99999",   "&HFFFF", "-1e999",   "1e999",
                                   "-32769",   "32768", "32767",   "-32768", "&O777777", "&H",
                                   "１２",     "  7 ",  "\t3\r\n", "2.5",    "-0",       ".",
                                   "e5",       "A",     "B",       "a",      "square",   "is",
                                   "中文答案", "（A）", "0",       "50",     "15",       "abc def"};
        t.push_back(std::string(300, '9'));
        std::string longCjk;
        for (int i = 0; i < 2000; ++i) longCjk += "测";
        t.push_back(longCjk);
        std::string lines;
        for (int i = 0; i < 200; ++i) lines += "line\r\n";
        t.push_back(lines);
        return t;
    }();
    return texts;
}

class RandomLearner {
 public:
    explicit RandomLearner(std::uint64_t seed) : seed_(seed), rng_(seed) {}

    void run(int steps) {
        for (step_ = 0; step_ < steps; ++step_) {
            try {
                if (!program_ || program_->ended()) restart();
                act();
            } catch (const std::logic_error& e) {
                if (stillToCome(e.what())) {
                    note(std::string("run stopped: ") + e.what());
                    program_->removeObserver(&watch_);
                    program_.reset();
                    continue;
                }
                fail(std::string("exception escaped: ") + e.what());
                return;
            } catch (const std::exception& e) {
                fail(std::string("exception escaped: ") + e.what());
                return;
            } catch (...) {
                fail("an exception of unknown type escaped");
                return;
            }
            if (!checkInvariants()) return;
        }
        std::ostringstream summary;
        summary << runs_ << " runs, " << done_ << " of " << steps << " actions done, "
                << loadedNames_.size() << " screens loaded at some time";
        ::testing::Test::RecordProperty("summary", summary.str());
        if (envInt("ZK_RANDOM_VERBOSE", 0)) {
            std::cout << "seed " << seed_ << ": " << summary.str() << "; never loaded:";
            for (const auto& name : program_->screenNames()) {
                if (!loadedNames_.count(name)) std::cout << " " << name;
            }
            std::cout << "\n";
        }
    }

 private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }

    void note(std::string action) {
        recent_.push_back("step " + std::to_string(step_) + ": " + std::move(action));
        if (recent_.size() > 25) recent_.pop_front();
    }

    void restart() {
        if (program_) program_->removeObserver(&watch_);
        program_.reset();
        platform_ = std::make_unique<HeadlessPlatform>();
        program_ = std::make_unique<Program>(*platform_);
        watch_ = LayerWatch{};
        watch_.allLoaded = &loadedNames_;
        program_->addObserver(&watch_);
        catalog::registerAllScreens(*program_);
        queued_ = 0;
        lastNow_ = 0;
        lastTotal_ = 0;
        lastResultLoads_ = 0;
        ++runs_;
        const auto& names = program_->screenNames();
        ASSERT_FALSE(names.empty()) << "no screen is registered";
        // Most runs start as the program does. Every fourth starts on the
        // practice section's main menu, as `--practice` does, and every
        // eighth of those enters it through code from the start screen
        // instead; every fourth (and every run while the start screen is not
        // there yet) opens any screen at random the way another screen's
        // code would, so screens no road reaches yet are exercised too. The
        // data rules hold only for the roads a learner can take.
        const bool hasStart = program_->knowsScreen(catalog::StartScreen);
        const bool hasPractice = program_->knowsScreen(kPracticeMenu);
        directEntry_ = !hasStart || runs_ % 4 == 0;
        const bool practiceStart = !directEntry_ && hasPractice && runs_ % 4 == 2;
        std::string entry;
        if (directEntry_) {
            entry = names[pick(static_cast<int>(names.size()))];
        } else if (practiceStart && runs_ % 8 == 6) {
            entry = kPracticeMenu;
        }
        if (practiceStart && entry.empty()) {
            note("start on " + std::string(kPracticeMenu));
            program_->start(kPracticeMenu);
        } else if (hasStart) {
            note("start");
            program_->start(catalog::StartScreen);
        }
        if (!entry.empty()) {
            note("code shows " + entry);
            try {
                program_->screen(entry).Show();
            } catch (const ProgramEnded&) {
            }
        }
    }

    std::vector<Screen*> visibleScreens() {
        std::vector<Screen*> out;
        for (const auto& name : program_->screenNames()) {
            Screen* s = program_->existing(name);
            if (s && s->loaded() && s->visible()) out.push_back(s);
        }
        return out;
    }

    std::string randomText() {
        if (chance(60)) return hostileTexts()[pick(static_cast<int>(hostileTexts().size()))];
        static const char* pieces[] = {"a",  "Z",  "0",  "7",    " ",  "-",  "+",  "&",
                                       "H",  "e",  ".",  "\r\n", "\t", "中", "文", "，",
                                       "。", "１", "Ａ", "\"",   "\\", "%"};
        std::string t;
        const int n = pick(40);
        for (int i = 0; i < n; ++i) t += pieces[pick(static_cast<int>(std::size(pieces)))];
        return t;
    }

    std::int64_t randomWait() {
        // Now and then the whole examination time at once, so that the
        // countdown's notices and its end are reached too.
        if (pick(400) == 0)
            return std::uniform_int_distribution<std::int64_t>(70000, 9000000)(rng_);
        switch (pick(5)) {
            case 0: return 0;
            case 1: return 1000;
            case 2: return 63000;
            default: return std::uniform_int_distribution<std::int64_t>(0, 70000)(rng_);
        }
    }

    // One learner action. An action that ended a run (an exit button, the
    // last window's close) is taken less often afterwards, so that runs go
    // deeper than the first screens.
    void act() {
        target_.clear();
        actOnce();
        if (program_->ended() && !target_.empty()) enders_.insert(target_);
    }

    void actOnce() {
        const auto screens = visibleScreens();
        const int roll = pick(100);
        if (screens.empty() || roll < 6) {
            const auto ms = randomWait();
            note("wait " + std::to_string(ms));
            const auto before = program_->now();
            program_->advance(ms);
            if (!program_->ended() && program_->now() != before + ms) {
                clockBroken_ = "the clock moved from " + std::to_string(before) + " to " +
                               std::to_string(program_->now()) + " on a wait of " +
                               std::to_string(ms);
            }
            ++done_;
            return;
        }
        if (roll < 9) {
            // Keep a few answers queued at most; the rest answer OK.
            const std::size_t pending = queued_ - std::min(queued_, platform_->messageBoxes.size());
            if (pending < 3) {
                const int button = chance(50) ? msgbox::Ok : msgbox::Cancel;
                platform_->queueAnswer(button);
                ++queued_;
                note("queue answer " + std::to_string(button));
            }
            return;
        }
        Screen* s = screens[pick(static_cast<int>(screens.size()))];
        if (roll < 12) {
            target_ = "close " + s->name();
            if (enders_.count(target_) && chance(80)) return;
            note("close " + s->name());
            done_ += program_->close(s->name()) ? 1 : 0;
            return;
        }
        if (roll < 15) {
            const auto order = s->tabOrder();
            if (order.empty()) return;
            const std::string& key = order[pick(static_cast<int>(order.size()))];
            note("focus " + s->name() + "." + key);
            const Control* c = s->find(key);
            done_ += program_->focus(s->name(), c->name(), c->index()) ? 1 : 0;
            return;
        }
        std::vector<const Control*> usable;
        for (const auto& c : s->controls()) {
            if (c.kind() != ControlKind::Timer && c.kind() != ControlKind::Line && s->usable(c)) {
                usable.push_back(&c);
            }
        }
        if (usable.empty()) return;
        const Control* chosen = usable[pick(static_cast<int>(usable.size()))];
        if (enders_.count(s->name() + "." + chosen->key()) && chance(85)) {
            chosen = usable[pick(static_cast<int>(usable.size()))];
        }
        const Control& c = *chosen;
        // Copies: the action may unload the screen and discard the control.
        const std::string screen = s->name();
        const std::string name = c.name();
        const int index = c.index();
        const std::string where = screen + "." + c.key();
        target_ = where;
        const int itemCount = static_cast<int>(c.items.size());
        const ControlKind kind = c.kind();
        const int how = pick(100);
        if (how < 15) {
            const int buttons[] = {2, 2, 1, 4, 3, 0};
            const int button = buttons[pick(6)];
            note("mousedown " + where + " button " + std::to_string(button));
            done_ +=
                program_->mouseDown(screen, name, index, button, pick(8), pick(5000), pick(5000))
                    ? 1
                    : 0;
            return;
        }
        const bool isText = kind == ControlKind::TextBox || kind == ControlKind::ComboBox;
        const bool isList = kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
        if (isList && itemCount > 0 && (kind == ControlKind::ListBox || how < 60)) {
            const int item = pick(itemCount);
            note("pick " + where + " item " + std::to_string(item));
            done_ += program_->pick(screen, name, index, item) ? 1 : 0;
            return;
        }
        if (isText && how < 85) {
            const std::string text = randomText();
            note("type " + where + " \"" + text.substr(0, 40) +
                 (text.size() > 40 ? "...\"" : "\""));
            done_ += program_->type(screen, name, index, text) ? 1 : 0;
            return;
        }
        note("click " + where);
        done_ += program_->click(screen, name, index) ? 1 : 0;
    }

    // While the program is being built, a screen may refer to one that is
    // not registered yet. That stops the run, not the test; a name that is
    // not one of the program's screens is still a fault.
    bool stillToCome(const std::string& message) const {
        static const std::string prefix = "no screen named ";
        if (message.rfind(prefix, 0) != 0) return false;
        const std::string name = message.substr(prefix.size());
        return kProgramScreens.count(name) > 0 && !program_->knowsScreen(name);
    }

    bool checkInvariants() {
        std::vector<std::string> broken = watch_.broken;
        watch_.broken.clear();
        bool anyLoaded = false;
        for (const auto& name : program_->screenNames()) {
            const Screen* s = program_->existing(name);
            if (!s) continue;
            anyLoaded = anyLoaded || s->loaded();
            if (s->visible() && !s->loaded()) broken.push_back(name + " is visible but not loaded");
            if (!s->loaded() && !s->controls().empty())
                broken.push_back(name + " keeps controls after unload");
        }
        if (!program_->ended() && !anyLoaded)
            broken.push_back("the program runs on with no screen loaded");
        if (program_->now() < lastNow_) broken.push_back("the clock went back");
        lastNow_ = program_->now();

        if (!clockBroken_.empty()) broken.push_back(std::exchange(clockBroken_, {}));
        // The analysis window and the countdown keep above the others from
        // their load step on, for as long as they stay loaded.
        for (const char* name : {"Form9", "Form20"}) {
            const Screen* s = program_->existing(name);
            if (s && s->loaded() && !s->topmost())
                broken.push_back(std::string(name) + " is loaded but not topmost");
        }

        const Module1& data = program_->data();
        // The total changes only when the result screen loads.
        const int resultLoads = watch_.loads.count("Form22") ? watch_.loads.at("Form22") : 0;
        if (data.examScores[9] != lastTotal_ && resultLoads == lastResultLoads_) {
            broken.push_back("ExamScores(9) changed from " + std::to_string(lastTotal_) + " to " +
                             std::to_string(data.examScores[9]) + " without a load of Form22");
        }
        lastTotal_ = data.examScores[9];
        lastResultLoads_ = resultLoads;
        if (data.examScores[0] != 0 || data.examScores[10] != 0) {
            broken.push_back("ExamScores slot 0 or 10 was written");
        }
        if (!directEntry_) {
            // Only the hand-ins' own result windows store slots 1 to 3, and
            // their points are bounded by the parts' sizes.
            const int most[] = {0, 50, 40, 20};
            for (int slot = 1; slot <= 3; ++slot) {
                if (data.examScores[slot] < 0 || data.examScores[slot] > most[slot]) {
                    broken.push_back("ExamScores(" + std::to_string(slot) + ") = " +
                                     std::to_string(data.examScores[slot]) + " is beyond its part");
                }
            }
            const bool practiceOpened =
                std::any_of(kPracticeSide.begin(), kPracticeSide.end(),
                            [&](const auto& n) { return watch_.everLoaded.count(n) > 0; });
            const int questionNo = data.questionNumber();
            if (!practiceOpened && (questionNo < 0 || questionNo > 7)) {
                broken.push_back("QuestionNo = " + std::to_string(questionNo) +
                                 " outside the paper's parts 0 to 7");
            }
        }
        if (broken.empty()) return true;
        fail(broken.front());
        return false;
    }

    void fail(const std::string& what) {
        std::ostringstream out;
        out << "seed " << seed_ << ", run " << runs_ << (directEntry_ ? " (direct entry)" : "")
            << ", step " << step_ << ": " << what << "\nlast actions:\n";
        for (const auto& a : recent_) out << "  " << a << "\n";
        ADD_FAILURE() << out.str();
    }

    std::uint64_t seed_;
    std::mt19937_64 rng_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Program> program_;
    LayerWatch watch_;
    std::deque<std::string> recent_;
    std::size_t queued_ = 0;
    std::int64_t lastNow_ = 0;
    std::int16_t lastTotal_ = 0;
    int lastResultLoads_ = 0;
    std::string clockBroken_;
    std::string target_;            // what the current action aims at
    std::set<std::string> enders_;  // actions that ended a run of this seed
    int runs_ = 0;
    int done_ = 0;
    std::set<std::string> loadedNames_;
    int step_ = 0;
    bool directEntry_ = false;
};

class RandomEventsTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomEventsTest, NoCrashNoBrokenRule) {
    // ZK_RANDOM_SEED runs that one seed (any number, also beyond the fixed
    // ones) in place of the first and skips the rest.
    const int only = envInt("ZK_RANDOM_SEED", 0);
    if (only != 0 && GetParam() != 1) GTEST_SKIP() << "running seed " << only << " only";
    RandomLearner learner(static_cast<std::uint64_t>(only != 0 ? only : GetParam()));
    learner.run(envInt("ZK_RANDOM_STEPS", kDefaultSteps));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEventsTest, ::testing::Range(1, kSeeds + 1));

}  // namespace
}  // namespace exam
