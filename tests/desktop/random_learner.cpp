#include "random_learner.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <sstream>
#include <utility>

#include "catalog/catalog.h"
#include "clock_shift.h"
#include "qt_warnings.h"
#include "random_events_inputs.h"

namespace zk::testing {

namespace {

// The steps after which a run that has not ended makes way for a fresh one,
// so that a seed's steps spread over both sections' roads.
constexpr int kRunSteps = 400;
// Steps in a row with no window on view before the run is left.
constexpr int kNothingOnViewSteps = 20;
// How long a learner takes between two steps at most, in milliseconds.
constexpr int kLongestMoment = 1500;
// The steps the failure report lists.
constexpr std::size_t kRecentSteps = 20;

// Boxes and menus run event loops of their own, where the answer comes as
// a call queued when they show.
class BoxWatch : public QObject {
 public:
    explicit BoxWatch(std::function<void()> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~BoxWatch() override { qApp->removeEventFilter(this); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show &&
            (qobject_cast<QMessageBox*>(object) || qobject_cast<QMenu*>(object))) {
            shown_();
        }
        return false;
    }

 private:
    std::function<void()> shown_;
};

std::string shortText(const QString& text) {
    return exam::random_events::shortForLog(text.toStdString());
}

}  // namespace

DesktopLearner::DesktopLearner(std::uint64_t seed)
    : seed_(seed),
      rng_(seed),
      trace_(std::getenv("ZK_RANDOM_VERBOSE") && std::atoi(std::getenv("ZK_RANDOM_VERBOSE")) > 1),
      boxWatch_(std::make_unique<BoxWatch>([this] { answerAtNextTurn(); })) {}

DesktopLearner::~DesktopLearner() {
    boxWatch_.reset();
    desk_.reset();
}

int DesktopLearner::pick(int n) { return exam::random_events::pick(rng_, n); }
bool DesktopLearner::chance(int percent) { return exam::random_events::chance(rng_, percent); }

void DesktopLearner::note(const std::string& what) {
    const std::string prefix = "step " + std::to_string(step_) + ": ";
    if (trace_) std::cout << prefix << what << std::endl;
    if (!recent_.empty() && recent_.back().rfind(prefix, 0) == 0) {
        recent_.back() += "; " + what;
        return;
    }
    recent_.push_back(prefix + what);
    if (recent_.size() > kRecentSteps) recent_.pop_front();
}

void DesktopLearner::run(int steps) {
    const std::int64_t began = realMilliseconds();
    const std::int64_t shiftedBefore = clockShift();
    for (step_ = 0; step_ < steps && !report_.failed; ++step_) {
        std::string escaped;
        const std::string errors = errorOutput_.during([&] {
            try {
                target_.clear();
                // A moment between one step and the next.
                shiftClock(pick(kLongestMoment));
                if (!desk_ || desk_->program.ended() || step_ - runStart_ >= kRunSteps) {
                    restart();
                } else {
                    takeStep();
                }
                QCoreApplication::processEvents();
                settle();
                if (desk_ && desk_->program.ended() && !target_.empty()) enders_.insert(target_);
                for (const auto& name : watch_.mappedOnce()) {
                    if (exam::random_events::isFigureWindow(name)) {
                        reach_.figuresOpened.insert(name);
                    }
                }
            } catch (const std::exception& e) {
                escaped = e.what();
            } catch (...) {
                escaped = "an exception of unknown type";
            }
        });
        report_.steps = step_ + 1;
        if (!escaped.empty()) {
            fail("an exception escaped to the test: " + escaped);
        } else {
            checkAfterStep(errors);
        }
        if (onStep_) onStep_(report_.steps);
    }
    errorOutput_.during([this] { endRun(); });
    report_.realMs = realMilliseconds() - began;
    report_.waitedMs = clockShift() - shiftedBefore;
    const auto screens = registeredScreenNames();
    for (const auto& name : watch_.mappedOnce()) {
        if (std::find(screens.begin(), screens.end(), name) != screens.end()) {
            report_.screensShown.insert(name);
        }
    }
}

void DesktopLearner::endRun() {
    desk_.reset();
    box_ = nullptr;
}

void DesktopLearner::restart() {
    endRun();
    desk_ = std::make_unique<RealProgram>();
    runStart_ = step_;
    nothingOnView_ = 0;
    ++report_.runs;
    const char* first = chance(50) ? catalog::StartScreen : catalog::PracticeStartScreen;
    note(std::string("start a fresh program on ") + first);
    count(std::string("start on ") + first);
    desk_->program.start(first);
}

std::vector<desktop::ScreenWindow*> DesktopLearner::windowsOnView() const {
    std::vector<desktop::ScreenWindow*> out;
    for (const auto& name : desk_->program.screenNames()) {
        desktop::ScreenWindow* w = desk_->frontEnd.window(name);
        if (w && w->live() && w->isVisible()) out.push_back(w);
    }
    return out;
}

desktop::ScreenWindow* DesktopLearner::activeWindow() const {
    auto* w = dynamic_cast<desktop::ScreenWindow*>(QApplication::activeWindow());
    return w && w->live() && w->isVisible() ? w : nullptr;
}

void DesktopLearner::takeStep() {
    const auto windows = windowsOnView();
    if (windows.empty()) {
        // Only a timer can show a window again.
        count("wait with no window on view");
        if (++nothingOnView_ > kNothingOnViewSteps) {
            note("run left: no window on view for " + std::to_string(kNothingOnViewSteps) +
                 " steps");
            count("run left with no window on view");
            endRun();
            return;
        }
        letTimePass(exam::random_events::randomWait(rng_));
        return;
    }
    nothingOnView_ = 0;
    // Often in the window the learner is in, else in any one on view, or at
    // any control on view, which spends more time in the larger windows.
    desktop::ScreenWindow* active = activeWindow();
    desktop::ScreenWindow& window =
        active && chance(40) ? *active : *windows[pick(static_cast<int>(windows.size()))];
    const int roll = pick(100);
    if (roll < 70) {
        useControl(chance(50) ? windows : std::vector<desktop::ScreenWindow*>{&window});
    } else if (roll < 75) {
        if (enders_.count("close " + window.examScreen().name()) && chance(85)) {
            useControl({&window});
        } else {
            closeByTitleBar(window);
        }
    } else if (roll < 82) {
        bringToFront(*windows[pick(static_cast<int>(windows.size()))]);
    } else if (roll < 86) {
        pressKey();
    } else {
        letTimePass(exam::random_events::randomWait(rng_));
    }
}

void DesktopLearner::answerAtNextTurn() {
    QMetaObject::invokeMethod(
        boxWatch_.get(), [this] { answerOpenBox(); }, Qt::QueuedConnection);
}

void DesktopLearner::answerOpenBox() {
    // Whatever stays open (a box refused its close, one opened behind the
    // answered one) is answered in turn.
    struct AgainWhileOpen {
        DesktopLearner* learner;
        ~AgainWhileOpen() {
            if (QApplication::activeModalWidget() ||
                qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                learner->answerAtNextTurn();
            }
        }
    } again{this};
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        const auto actions = menu->actions();
        if (!actions.isEmpty() && chance(50)) {
            QAction* action = actions[pick(static_cast<int>(actions.size()))];
            note("take \"" + shortText(action->text()) + "\" from the menu");
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            note("Escape on the menu");
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        count("answer a menu");
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    const auto buttons = box->buttons();
    if (box != box_) {
        // A box just opened: its answer is drawn now, given once it stands.
        box_ = box;
        boxAnswer_ = pick(static_cast<int>(buttons.size()) + 1);
        boxOpenMs_ = exam::random_events::randomOpenTime(rng_);
        const std::string answer = boxAnswer_ < buttons.size()
                                       ? "\"" + shortText(buttons[boxAnswer_]->text()) + "\""
                                       : "its title bar's close";
        note("a box says \"" + shortText(box->text()) + "\": " + answer + " after " +
             std::to_string(boxOpenMs_) + " ms");
        count(boxOpenMs_ > 0 ? "box left open" : "box answered at once");
        return;
    }
    if (boxOpenMs_ > 0) {
        // The clock runs on behind the box, the countdown's ticks among it.
        shiftClock(std::exchange(boxOpenMs_, 0));
        return;
    }
    box_ = nullptr;
    if (boxAnswer_ < buttons.size()) {
        buttons[boxAnswer_]->click();
    } else {
        // Refused where the box has no Cancel: the box stays and is
        // answered anew.
        box->close();
    }
}

bool DesktopLearner::checkAfterStep(const std::string& errors) {
    if (!watch_.faults.empty()) {
        fail("a broken relation between windows:\n" + watch_.faults);
        return false;
    }
    if (const auto warned = takeUnexpectedQtWarnings(); !warned.empty()) {
        std::string lines;
        for (const auto& line : warned) lines += line + "\n";
        fail("an unexpected message of Qt's:\n" + lines);
        return false;
    }
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("zikao-english: ", 0) == 0) {
            fail("the program let an exception escape into the front end: " + line);
            return false;
        }
    }
    return true;
}

void DesktopLearner::fail(const std::string& what) {
    report_.failed = true;
    std::ostringstream out;
    out << "seed " << seed_ << ", run " << report_.runs << ", step " << step_ << ": " << what
        << "\nlast steps:\n";
    for (const auto& s : recent_) out << "  " << s << "\n";
    out << "again: ZK_RANDOM_SEED=" << seed_ << " ZK_RANDOM_STEPS=" << step_ + 1;
    ADD_FAILURE() << out.str();
}

}  // namespace zk::testing
