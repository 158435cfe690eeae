/*
 * The running program: screens are registered by name with a factory, each is created on its first
 * reference, and created instances are kept in registration order so timers due together fire in a
 * fixed order. Every learner action runs through learnerAction and then guarded, which tracks how
 * deeply actions nest, absorbs ProgramEnded, and ends the program once the outermost call leaves
 * no screen loaded or none on view. advance moves the clock one timer tick at a time. End sets the
 * ended flag, tells the platform once, and throws to unwind every running handler.
 */
#include "exam/shared/program.h"

#include <algorithm>
#include <stdexcept>

namespace exam {

Program::Program(Platform& platform) : platform_(&platform) {}

Program::~Program() = default;

void Program::registerScreen(std::string name, Factory factory) {
    // The duplicate check comes before the push, so a rejected name never enters order_.
    if (factories_.count(name)) throw std::logic_error("screen " + name + " registered twice");
    // The name is copied into order_ before it is moved into the map; the other way round, order_
    // would receive a moved-from string.
    order_.push_back(name);
    factories_.emplace(std::move(name), std::move(factory));
}

bool Program::knowsScreen(std::string_view name) const { return factories_.count(name) > 0; }

Screen& Program::screen(std::string_view name) {
    auto it = screens_.find(name);
    if (it != screens_.end()) return *it->second;
    auto f = factories_.find(name);
    if (f == factories_.end()) throw std::logic_error("no screen named " + std::string(name));
    // The factory is passed the stored key rather than the caller's view, so the instance's name
    // is exactly the registered one.
    auto instance = f->second(*this, f->first);
    // The reference is taken before the unique_ptr moves into the map; moving the pointer leaves
    // the Screen's address unchanged.
    Screen& ref = *instance;
    screens_.emplace(std::string(name), std::move(instance));
    // instances_ is rebuilt from order_ after each creation, so creation order does not matter:
    // with A, B and C registered, creating B and then A gives [A, B].
    instances_.clear();
    for (const auto& n : order_) {
        if (Screen* s = existing(n)) instances_.push_back(s);
    }
    return ref;
}

Screen* Program::existing(std::string_view name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : it->second.get();
}

void Program::addObserver(ScreenObserver* observer) { observers_.push_back(observer); }

void Program::removeObserver(ScreenObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Running the first Show under guarded catches an End inside its Form_Load, and ends the program
// if that load leaves nothing loaded.
void Program::start(std::string_view firstScreen) {
    guarded([&] {
        screen(firstScreen).Show();
        return true;
    });
}

void Program::checkRunning() const {
    if (ended_) throw ProgramEnded{};
}

// Only the first End notifies the platform; every call throws, so nothing after End in a handler
// runs.
void Program::End() {
    if (!ended_) {
        ended_ = true;
        platform_->ended();
    }
    throw ProgramEnded{};
}

bool Program::anyLoaded() const {
    return std::any_of(screens_.begin(), screens_.end(),
                       [](const auto& entry) { return entry.second->loaded(); });
}

bool Program::guarded(const std::function<bool()>& action) {
    // Once the program has ended, no action runs at all and the result is false.
    if (ended_) return false;
    bool done = false;
    // depth_ counts nested guarded calls, such as timer ticks fired while a handler's message box
    // is open, so the end checks run only at the outermost level.
    ++depth_;
    try {
        done = action();
    } catch (const ProgramEnded&) {
        // An End inside the action counts as done, since the action did run.
        done = true;
    } catch (...) {
        // Any other exception passes through to the caller, but only after depth_ is restored.
        --depth_;
        throw;
    }
    --depth_;
    // With no screen loaded any more nothing could ever be shown again.
    if (!ended_ && depth_ == 0 && !anyLoaded()) {
        ended_ = true;
        platform_->ended();
    }
    return done;
}

bool Program::learnerAction(const std::function<bool()>& action) {
    const bool done = guarded(action);
    // An action that leaves screens loaded but no window on view leaves the
    // learner nothing to act on: the program would run on unseen with no way
    // out, so it ends (a title-bar close, or a close followed by a button that
    // hides the last window still open).
    if (!ended_ && depth_ == 0 && !anyVisible()) {
        // The !ended_ test keeps the platform from being told twice when guarded has just ended
        // the program.
        ended_ = true;
        platform_->ended();
    }
    return done;
}

bool Program::anyVisible() const {
    return std::any_of(screens_.begin(), screens_.end(), [](const auto& entry) {
        return entry.second->loaded() && entry.second->visible();
    });
}

bool Program::runCode(const std::function<void()>& code) {
    return guarded([&] {
        code();
        return true;
    });
}

// A target has to be on a loaded, visible screen and be usable, meaning it and every container
// holding it are visible and enabled. owner is written only on success.
Control* Program::learnerTarget(std::string_view screenName, std::string_view control, int index,
                                Screen** owner) {
    Screen* s = existing(screenName);
    if (!s || !s->loaded() || !s->visible()) return nullptr;
    const Control* c = s->find(control, index);
    if (!c || !s->usable(*c)) return nullptr;
    *owner = s;
    // find only yields a const pointer, and the control belongs to a screen that is not const
    // here, so dropping const is used to change it.
    return const_cast<Control*>(c);
}

bool Program::click(std::string_view screenName, std::string_view control, int index) {
    return learnerAction([&] {
        Screen* s = nullptr;
        Control* c = learnerTarget(screenName, control, index, &s);
        if (!c) return false;
        // Focus moves before the Click handler runs, so the handler sees the clicked control as
        // focused.
        if (c->canTakeFocus()) s->noteFocus(c->key());
        ControlRef ref(*s, c->key());
        switch (c->kind()) {
            case ControlKind::OptionButton: ref.setValue(true); return true;
            // Any nonzero check value goes to 0, so only an unchecked box becomes checked.
            case ControlKind::CheckBox: ref.setCheckValue(c->checkValue == 0 ? 1 : 0); return true;
            case ControlKind::ListBox:
            case ControlKind::ComboBox:
            case ControlKind::TextBox:
            case ControlKind::Timer:
            // These kinds raise no Click; a text box still reports success, while the others
            // report the click as impossible.
            case ControlKind::Line: return c->kind() == ControlKind::TextBox;
            default: s->raise(*c, EventKind::Click, {}); return true;
        }
    });
}

bool Program::pick(std::string_view screenName, std::string_view control, int index, int item) {
    return learnerAction([&] {
        Screen* s = nullptr;
        Control* c = learnerTarget(screenName, control, index, &s);
        if (!c) return false;
        if (c->kind() != ControlKind::ListBox && c->kind() != ControlKind::ComboBox) return false;
        // Items are counted from 0, and an out-of-range item fails before any focus changes.
        if (item < 0 || item >= static_cast<int>(c->items.size())) return false;
        s->noteFocus(c->key());
        ControlRef(*s, c->key()).setListIndex(item);
        return true;
    });
}

bool Program::pickText(std::string_view screenName, std::string_view control, int index,
                       std::string_view item) {
    // The item is looked up before the action starts; with duplicate texts the first match wins,
    // and pick then checks loaded, visible and usable again.
    Screen* s = existing(screenName);
    const Control* c = s ? s->find(control, index) : nullptr;
    if (!c) return false;
    const auto it = std::find(c->items.begin(), c->items.end(), item);
    if (it == c->items.end()) return false;
    return pick(screenName, control, index, static_cast<int>(it - c->items.begin()));
}

bool Program::type(std::string_view screenName, std::string_view control, int index,
                   std::string_view text) {
    return learnerAction([&] {
        Screen* s = nullptr;
        Control* c = learnerTarget(screenName, control, index, &s);
        if (!c) return false;
        if (c->kind() != ControlKind::TextBox && c->kind() != ControlKind::ComboBox) return false;
        if (c->locked) return false;
        s->noteFocus(c->key());
        // Only text boxes pass through limitTextBoxText; combo boxes keep the whole text.
        c->text = std::string(c->kind() == ControlKind::TextBox ? limitTextBoxText(text) : text);
        s->notifyChange(*c, Prop::Caption);
        return true;
    });
}

bool Program::mouseDown(std::string_view screenName, std::string_view control, int index,
                        int button, int shift, double x, double y) {
    return learnerAction([&] {
        Screen* s = nullptr;
        Control* c = learnerTarget(screenName, control, index, &s);
        // Unlike click, focus does not move, and x and y reach the handler unchanged.
        if (!c) return false;
        EventArgs args;
        args.button = button;
        args.shift = shift;
        args.x = x;
        args.y = y;
        s->raise(*c, EventKind::MouseDown, args);
        return true;
    });
}

bool Program::focus(std::string_view screenName, std::string_view control, int index) {
    return learnerAction([&] {
        Screen* s = nullptr;
        Control* c = learnerTarget(screenName, control, index, &s);
        if (!c || !c->canTakeFocus()) return false;
        s->noteFocus(c->key());
        return true;
    });
}

bool Program::close(std::string_view screenName) {
    return learnerAction([&] {
        Screen* s = existing(screenName);
        if (!s || !s->loaded() || !s->visible()) return false;
        // A borderless window has no title bar, so nothing can close it.
        if (s->design().border == WindowBorder::None) return false;
        s->titleBarClose();
        return true;
    });
}

// Only enabled timers with a positive interval on loaded screens count; the result is empty when
// there are none.
std::optional<std::int64_t> Program::nextTimerDue() const {
    std::optional<std::int64_t> best;
    for (const Screen* s : instances_) {
        if (!s->loaded()) continue;
        for (std::size_t slot : s->timerSlots()) {
            const Control& c = s->controls()[slot];
            if (c.enabled && c.design->interval > 0 && (!best || c.nextDue < *best)) {
                best = c.nextDue;
            }
        }
    }
    return best;
}

void Program::advance(std::int64_t ms) {
    if (ended_ || ms < 0) return;
    const std::int64_t target = now_ + ms;
    while (!ended_) {
        // The earliest due tick; ties go to the screen registered first and
        // then to the timer designed first.
        Screen* dueScreen = nullptr;
        const Control* dueTimer = nullptr;
        // Starting one past the target leaves out ticks due later than the target; the strict
        // comparison keeps the first tick found on a tie.
        std::int64_t due = target + 1;
        for (Screen* s : instances_) {
            if (!s->loaded()) continue;
            for (std::size_t slot : s->timerSlots()) {
                const Control& c = s->controls()[slot];
                if (c.enabled && c.design->interval > 0 && c.nextDue < due) {
                    due = c.nextDue;
                    dueScreen = s;
                    dueTimer = &c;
                }
            }
        }
        if (!dueScreen) break;
        // A tick that is overdue fires at the current time, so the clock never runs backwards.
        now_ = std::max(now_, due);
        Control& tick = dueScreen->mutableControl(dueTimer->key());
        // The next due time is counted from this tick's due time, not from now, so overdue ticks
        // catch up one by one: with interval 100, first tick due at 100, advance(250) fires at 100
        // and 200, then stops with the next due at 300. It is set before the handler runs, so the
        // handler can still change it.
        tick.nextDue = due + tick.design->interval;
        guarded([&] {
            dueScreen->raise(tick, EventKind::Timer, {});
            return true;
        });
    }
    // A nested advance (ticks while a handler's message box was open) may
    // already have moved the clock past the target; it never goes back.
    if (!ended_) now_ = std::max(now_, target);
}

}  // namespace exam
