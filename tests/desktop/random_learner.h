#pragma once
// The random learner at the real front end: the whole program in its real
// windows on the offscreen platform, walked from a fixed seed by clicks,
// picks, typing, title-bar closes, switches between windows and time let
// pass, at random among what the windows on view allow, with every message
// box and pop-up menu answered as it opens, some only after the clock ran
// on. A run that ends starts again on a fresh program, on the examination's
// start screen or the practice section's menu.
//
// After every step it fails, naming the seed, the step and the steps
// before, when the relation watch saw a broken rule, the program let an
// exception escape into the front end or Qt warned of something nobody
// expected (qt_warnings.h).
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clock_shift.h"
#include "error_output.h"
#include "random_events_reach.h"
#include "real_program.h"
#include "relation_watch.h"

namespace exam {
struct Control;
}

namespace zk::testing {

// What a learner's steps reached.
struct LearnerReport {
    int steps = 0;
    int runs = 0;
    std::int64_t realMs = 0;    // real time the steps took
    std::int64_t waitedMs = 0;  // time let pass on the clock
    std::set<std::string> screensShown;
    std::map<std::string, long> actions;
    bool failed = false;
};

class DesktopLearner {
 public:
    explicit DesktopLearner(std::uint64_t seed);
    ~DesktopLearner();
    DesktopLearner(const DesktopLearner&) = delete;
    DesktopLearner& operator=(const DesktopLearner&) = delete;

    // Takes `steps` steps, or fewer up to the first fault, which it reports
    // as a test failure.
    void run(int steps);
    const LearnerReport& report() const { return report_; }
    // Called after each step with the steps taken so far, for a check that
    // watches the process over a long run.
    void onStep(std::function<void(int)> watch) { onStep_ = std::move(watch); }

 private:
    int pick(int n);
    bool chance(int percent);
    void note(const std::string& what);
    void count(const std::string& action) { ++report_.actions[action]; }

    void restart();
    void endRun();
    void takeStep();
    std::vector<desktop::ScreenWindow*> windowsOnView() const;
    desktop::ScreenWindow* activeWindow() const;

    // The steps (learner_steps.cpp).
    void enter(desktop::ScreenWindow& window);
    // A control on view and its window.
    struct Usable {
        desktop::ScreenWindow* window;
        const exam::Control* control;
    };
    std::vector<Usable> usableIn(const std::vector<desktop::ScreenWindow*>& windows) const;
    void useControl(const std::vector<desktop::ScreenWindow*>& windows);
    Usable choose(const std::vector<Usable>& usable);
    int chooseItem(const std::vector<std::string>& items);
    void actOn(desktop::ScreenWindow& window, const exam::Control& control, QWidget& widget);
    void typeInto(const std::string& where, QWidget& box, bool combo);
    void closeByTitleBar(desktop::ScreenWindow& window);
    void bringToFront(desktop::ScreenWindow& window);
    void pressKey();
    void letTimePass(std::int64_t ms);
    // Answers the open message box or menu, a turn of the event loop at a
    // time, from the moment one shows until none is left open.
    void answerOpenBox();
    void answerAtNextTurn();

    bool checkAfterStep(const std::string& errors);
    void fail(const std::string& what);

    // Time passes only as the learner lets it: the same seed meets the same
    // ticks of the program's timers in every run.
    HeldClock clock_;
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    bool trace_;  // every step printed as it is taken
    RelationWatch watch_;
    ErrorOutput errorOutput_;
    std::unique_ptr<RealProgram> desk_;
    // Watches for message boxes and menus as they show.
    std::unique_ptr<QObject> boxWatch_;
    // The box being answered: the button drawn for it and how long it
    // stays open first.
    QPointer<QWidget> box_;
    int boxAnswer_ = 0;
    std::int64_t boxOpenMs_ = 0;
    // What ended a run of this seed ("Form1.Command3", "close Form1"): the
    // learner takes it less often, so that runs go deeper than the first
    // screens.
    std::set<std::string> enders_;
    std::string target_;  // what the step aims at
    // The controls this seed has used, by "screen.name" (a control array
    // by its one name).
    std::set<std::string> tried_;
    // The figure windows this seed has seen, which stop drawing the learner
    // to their chapters.
    exam::random_events::DeepReach reach_;
    int step_ = 0;
    int runStart_ = 0;
    int nothingOnView_ = 0;
    std::deque<std::string> recent_;
    std::function<void(int)> onStep_;
    LearnerReport report_;
};

}  // namespace zk::testing
