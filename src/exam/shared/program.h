#pragma once
// The running program: every screen by name, the program-wide data, the
// platform services, the clock the timers run on, and the learner's actions.
// The desktop front end, the scenario runner and the random-event tester all
// drive the program only through this class and the screens it holds.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exam/shared/module1.h"
#include "exam/shared/platform.h"
#include "exam/shared/screen.h"
#include "exam/shared/screen_observer.h"

namespace exam {

// Thrown by End to stop every running handler at once; the learner action
// that started them catches it.
struct ProgramEnded {};

class Program {
 public:
    // Makes the screen's one instance; the registration hands it the name,
    // so a screen and its entry in the catalog cannot disagree.
    using Factory = std::function<std::unique_ptr<Screen>(Program&, const std::string& name)>;

    explicit Program(Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void registerScreen(std::string name, Factory factory);
    // Registers a screen class whose constructor takes (Program&, name, args...).
    // Arguments are copied into the factory; pass tables with std::cref.
    template <class S, class... Args>
    void addScreen(std::string name, Args... args) {
        registerScreen(std::move(name), [args...](Program& p, const std::string& n) {
            return std::make_unique<S>(p, n, args...);
        });
    }
    bool knowsScreen(std::string_view name) const;
    // Registration order.
    const std::vector<std::string>& screenNames() const { return order_; }
    // The screen's one instance, created at the first reference (not loaded).
    Screen& screen(std::string_view name);
    // The instance if it was ever referenced, without creating it.
    Screen* existing(std::string_view name) const;

    Module1& data() { return data_; }
    const Module1& data() const { return data_; }
    Platform& platform() { return *platform_; }

    void addObserver(ScreenObserver* observer);
    void removeObserver(ScreenObserver* observer);
    template <class F>
    void notify(F&& f) {
        for (auto* o : observers_) f(*o);
    }

    // Loads and shows the first screen.
    void start(std::string_view firstScreen);

    // ---- The learner's actions. Each returns false when it cannot be done
    // (screen not loaded or hidden, control hidden or disabled, program ended).
    // An action after which no window is on view ends the program: hidden
    // screens alone would keep it running unseen, with nothing to act on.
    bool click(std::string_view screen, std::string_view control, int index = -1);
    // Chooses a list or combo box item, with the Click that raises.
    bool pick(std::string_view screen, std::string_view control, int index, int item);
    bool pickText(std::string_view screen, std::string_view control, int index,
                  std::string_view item);
    // Replaces a text or combo box's text as typing does; raises no event.
    bool type(std::string_view screen, std::string_view control, int index, std::string_view text);
    bool mouseDown(std::string_view screen, std::string_view control, int index, int button,
                   int shift, double x, double y);
    bool focus(std::string_view screen, std::string_view control, int index = -1);
    // The window's title-bar close button.
    bool close(std::string_view screen);
    // Runs code the way a handler runs (test tools use it to write a value
    // or show a screen from outside any event): End stops it, and the
    // program ends afterwards when no screen is loaded any more. False when
    // the program has already ended.
    bool runCode(const std::function<void()>& code);

    // ---- The clock. Moves it on, firing every due timer tick in order.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // When the next timer tick is due, if any timer runs.
    std::optional<std::int64_t> nextTimerDue() const;

    bool ended() const { return ended_; }
    [[noreturn]] void End();
    // Throws ProgramEnded once End has run, so nothing after it goes on.
    void checkRunning() const;

 private:
    // Runs one learner action; catches End and applies the end-of-run rule.
    bool guarded(const std::function<bool()>& action);
    // guarded, and the program also ends when the action left no window on view.
    bool learnerAction(const std::function<bool()>& action);
    Control* learnerTarget(std::string_view screen, std::string_view control, int index,
                           Screen** owner);
    bool anyLoaded() const;
    bool anyVisible() const;

    Platform* platform_;
    Module1 data_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<std::string> order_;
    std::map<std::string, std::unique_ptr<Screen>, std::less<>> screens_;
    // The instances created so far, in registration order (the clock's
    // order for ticks due at the same moment).
    std::vector<Screen*> instances_;
    std::vector<ScreenObserver*> observers_;
    std::int64_t now_ = 0;
    bool ended_ = false;
    int depth_ = 0;
};

}  // namespace exam
