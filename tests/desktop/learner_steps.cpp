// The random learner's steps, each through the real windows and widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <iterator>

#include "clock_shift.h"
#include "learner_hands.h"
#include "random_events_inputs.h"
#include "random_learner.h"

namespace zk::testing {

namespace {

// Longer text is pasted: typed key by key, or committed by an input method
// at once into a multi-line box, it would take longer than any learner
// types.
constexpr int kLongestKeyed = 40;
// Committed text longer than this goes in by the clipboard instead. The bound counts UTF-16 units
// of the QString, as the keys bound does.
constexpr int kLongestCommitted = 200;
// This bound is measured in bytes of the std::string, unlike the two bounds above. Text over it is
// kept only one time in five and otherwise drawn again.
constexpr std::size_t kLongPaste = 2000;
// How often a combo box gets a name typed that its list lacks.
constexpr int kTypedNamePercent = 30;
// How often the learner goes for what draws it on towards the figures
// (random_events_reach.h), and for a control it has not tried yet.
constexpr int kDrawnPercent = 60;
// This is tried only when the drawn choice was skipped or matched nothing. Where no control draws,
// an untried one is taken about one time in four.
constexpr int kCuriousPercent = 25;

// Gives the label used in notes and counters. Any button other than right or middle, left
// included, reads as "left".
const char* buttonName(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton: return "right";
        case Qt::MiddleButton: return "middle";
        default: return "left";
    }
}

// Identifies a window in the notes by the name of the exam screen it shows.
std::string windowName(const desktop::ScreenWindow& window) { return window.examScreen().name(); }

}  // namespace

// Leaves a window that is already active, or that takes no focus, as it is. Otherwise it asks for
// activation and waits a bounded number of event-loop turns.
void DesktopLearner::enter(desktop::ScreenWindow& window) {
    if (QApplication::activeWindow() == &window) return;
    // A window that takes no focus (the countdown) takes a click without
    // becoming active, as every desktop leaves it.
    if (window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
    // QPointer, because processing events may delete the window. The loop and the note then stop
    // touching it.
    QPointer<desktop::ScreenWindow> entered(&window);
    window.activateWindow();
    // The clock stands still: a few turns of the event loop, not a time.
    for (int turn = 0; turn < 10 && entered && QApplication::activeWindow() != entered; ++turn) {
        QCoreApplication::processEvents();
    }
    // A window that stayed inactive is only noted, and the caller acts on it anyway.
    if (entered && QApplication::activeWindow() != entered) {
        note(windowName(*entered) + " did not become the active window");
    }
}

// Collects each window and control pair whose widget exists, is visible relative to its window and
// is enabled. Timers and lines are never taken. Labels, pictures and frames are taken only with a
// Click or MouseDown handler, and every other kind always.
std::vector<DesktopLearner::Usable> DesktopLearner::usableIn(
    const std::vector<desktop::ScreenWindow*>& windows) const {
    std::vector<Usable> usable;
    for (desktop::ScreenWindow* window : windows) {
        exam::Screen& screen = window->examScreen();
        for (const auto& c : screen.controls()) {
            QWidget* w = window->controlWidget(c.key());
            if (!w || !w->isVisibleTo(window) || !w->isEnabled()) continue;
            const bool handled = screen.hasHandler(c.name(), exam::EventKind::Click) ||
                                 screen.hasHandler(c.name(), exam::EventKind::MouseDown);
            switch (c.kind()) {
                case exam::ControlKind::Timer:
                case exam::ControlKind::Line: continue;
                case exam::ControlKind::Label:
                case exam::ControlKind::Picture:
                case exam::ControlKind::Frame:
                    // What does nothing when clicked is passed by.
                    if (!handled) continue;
                    break;
                default: break;
            }
            usable.push_back({window, &c});
        }
    }
    return usable;
}

void DesktopLearner::useControl(const std::vector<desktop::ScreenWindow*>& windows) {
    const auto usable = usableIn(windows);
    // With nothing to use, a key press stands in for the step.
    if (usable.empty()) {
        pressKey();
        return;
    }
    const Usable chosen = choose(usable);
    // Copies: coming into the window may already change its controls.
    const std::string screen = chosen.window->examScreen().name();
    const std::string key = chosen.control->key();
    QPointer<desktop::ScreenWindow> in(chosen.window);
    // The window may be deleted, closed or hidden while it is being entered. The control is
    // therefore looked up again by its copied key instead of through `chosen`.
    enter(*in);
    if (!in || !in->live() || !in->isVisible()) {
        note("came into " + screen + ", which went");
        return;
    }
    const exam::Control* control = in->examScreen().find(key);
    QWidget* widget = in->controlWidget(key);
    if (!control || !widget || !widget->isVisibleTo(in) || !widget->isEnabled()) {
        note("came into " + screen + ", where " + key + " is out of reach now");
        return;
    }
    actOn(*in, *control, *widget);
}

// Mostly what draws the learner on towards the figures, now and then a
// control of a name it has not tried yet, seldom what ended a run before.
DesktopLearner::Usable DesktopLearner::choose(const std::vector<Usable>& usable) {
    // `where` tells controls apart by key and feeds `enders_` and `target_`. `named` uses the
    // name, so in `tried_` every control of one name counts as tried once any of them is.
    const auto where = [](const Usable& u) {
        return u.window->examScreen().name() + "." + u.control->key();
    };
    const auto named = [](const Usable& u) {
        return u.window->examScreen().name() + "." + u.control->name();
    };
    // Picks uniformly among the controls `wanted` accepts, and returns nullptr when it accepts
    // none.
    const auto among = [&](auto&& wanted) -> const Usable* {
        std::vector<const Usable*> these;
        for (const Usable& u : usable) {
            if (wanted(u)) these.push_back(&u);
        }
        return these.empty() ? nullptr : these[pick(static_cast<int>(these.size()))];
    };
    const Usable* chosen = nullptr;
    if (chance(kDrawnPercent)) {
        const auto places = exam::random_events::placesStillToSee(reach_);
        chosen = among([&](const Usable& u) {
            return exam::random_events::draws(*u.control, places) && !enders_.count(where(u));
        });
    }
    if (!chosen && chance(kCuriousPercent)) {
        chosen = among([&](const Usable& u) { return !tried_.count(named(u)); });
    }
    if (!chosen) chosen = &usable[pick(static_cast<int>(usable.size()))];
    // A choice that ended an earlier run is drawn again uniformly 85 times in 100. The redraw is
    // taken as it falls, even when it is an ender again.
    if (enders_.count(where(*chosen)) && chance(85)) {
        chosen = &usable[pick(static_cast<int>(usable.size()))];
    }
    // Records the choice before it is acted on. The control's name is marked tried even if
    // entering the window later fails.
    target_ = where(*chosen);
    tried_.insert(named(*chosen));
    return *chosen;
}

// Items that name a place with figures still to see draw the learner too.
int DesktopLearner::chooseItem(const std::vector<std::string>& items) {
    // Callers pass only non-empty item lists. In 60 of 100 picks, items naming a place still to
    // see are preferred when any exist. Otherwise the pick is uniform.
    if (chance(kDrawnPercent)) {
        const auto places = exam::random_events::placesStillToSee(reach_);
        std::vector<int> drawing;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (exam::random_events::drawsOn(items[i], places)) {
                drawing.push_back(static_cast<int>(i));
            }
        }
        if (!drawing.empty()) return drawing[pick(static_cast<int>(drawing.size()))];
    }
    return pick(static_cast<int>(items.size()));
}

void DesktopLearner::actOn(desktop::ScreenWindow& window, const exam::Control& control,
                           QWidget& widget) {
    exam::Screen& screen = window.examScreen();
    const std::string where = screen.name() + "." + control.key();
    const bool mouseDown = screen.hasHandler(control.name(), exam::EventKind::MouseDown);
    const auto press = [&](Qt::MouseButton button) {
        note(std::string(buttonName(button)) + " click on " + where);
        count(std::string(buttonName(button)) + " click");
        clickAtCentre(widget, button);
    };
    // Right appears twice, so pick(4) gives right half the time and left and middle a quarter
    // each.
    const Qt::MouseButton buttons[] = {Qt::RightButton, Qt::RightButton, Qt::LeftButton,
                                       Qt::MiddleButton};
    switch (control.kind()) {
        case exam::ControlKind::CommandButton:
        case exam::ControlKind::OptionButton:
        case exam::ControlKind::CheckBox:
            // With a MouseDown handler, the outcomes are 20% a random button by mouse, 80% × 25% =
            // 20% a left mouse click, and 60% a programmatic click(). click() emits the button's
            // signals without any mouse press reaching the widget.
            if (mouseDown && chance(20)) return press(buttons[pick(4)]);
            if (chance(25)) return press(Qt::LeftButton);
            note("click " + where);
            count("click");
            static_cast<QAbstractButton&>(widget).click();
            return;
        case exam::ControlKind::ComboBox: {
            auto& combo = static_cast<QComboBox&>(widget);
            // A combo box with items is picked from 60 times in 100. Otherwise, or when it has no
            // items, its line is typed into, where a typed name may be drawn.
            if (!control.items.empty() && chance(60)) {
                const int item = chooseItem(control.items);
                note("pick item " + std::to_string(item) + " of " + where);
                count("pick from a combo box");
                pickFromCombo(combo, item);
                return;
            }
            return typeInto(where, widget, true);
        }
        case exam::ControlKind::ListBox: {
            auto& list = static_cast<QListWidget&>(widget);
            // An empty list is clicked at its centre instead.
            if (control.items.empty()) return press(Qt::LeftButton);
            const int item = chooseItem(control.items);
            note("click item " + std::to_string(item) + " of " + where);
            count("pick from a list");
            clickListItem(list, item);
            return;
        }
        case exam::ControlKind::TextBox:
            if (mouseDown && chance(15)) return press(buttons[pick(4)]);
            return typeInto(where, widget, false);
        default:
            // Labels, pictures and frames.
            return press(mouseDown && chance(30) ? buttons[pick(4)] : Qt::LeftButton);
    }
}

// Draws the text and then the way. A way that cannot carry the text steps down Keys to InputMethod
// to Paste. For example, 50 Latin-1 characters drawn as Keys go by input method, and 300
// characters drawn as Keys go by input method and then by paste.
void DesktopLearner::typeInto(const std::string& where, QWidget& box, bool combo) {
    std::string text = combo && chance(kTypedNamePercent) ? exam::random_events::typedName(rng_)
                                                          : exam::random_events::randomText(rng_);
    // A paste of tens of thousands of characters costs the real widgets'
    // layout most of a second: one in five is kept.
    if (text.size() > kLongPaste && !chance(20)) text = exam::random_events::randomText(rng_);
    const QString typed = QString::fromStdString(text);
    // Uniform over the three Typing values, which relies on their declared order Keys,
    // InputMethod, Paste.
    auto way = static_cast<Typing>(pick(3));
    if (way == Typing::Keys && (typed.size() > kLongestKeyed || !typeableByKeys(typed))) {
        way = Typing::InputMethod;
    }
    if (way == Typing::InputMethod && typed.size() > kLongestCommitted) way = Typing::Paste;
    const bool over = chance(70);
    // Indexed by the Typing value, so it must keep the enum's order.
    static const char* const ways[] = {"keys", "input method", "paste"};
    note(std::string("type \"") + exam::random_events::shortForLog(text) + "\" into " + where +
         (over ? " over its text" : "") + " by " + ways[static_cast<int>(way)]);
    count(std::string("type by ") + ways[static_cast<int>(way)]);
    zk::testing::typeInto(box, typed, way, over);
}

void DesktopLearner::closeByTitleBar(desktop::ScreenWindow& window) {
    target_ = "close " + windowName(window);
    note("close " + windowName(window) + " by its title bar");
    count("close by the title bar");
    // close() sends the window a close event, as the title bar's close button does, so the
    // window's own close handling runs.
    window.close();
}

void DesktopLearner::bringToFront(desktop::ScreenWindow& window) {
    note("bring " + windowName(window) + " to the front");
    count("bring a window to the front");
    window.raise();
    // raise() only restacks the window, so enter() is still needed to make it active.
    enter(window);
}

void DesktopLearner::pressKey() {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Key keys[] = {
        {Qt::Key_Tab, {}, "Tab"},       {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Escape, {}, "Escape"}, {Qt::Key_Return, {}, "Enter"},
        {Qt::Key_Down, {}, "Down"},     {Qt::Key_Up, {}, "Up"},
        {Qt::Key_Space, {}, "Space"},
    };
    // The key goes to the focused widget, else to activeWindow(). With neither, the step does
    // nothing but note it.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = activeWindow();
    if (!target) {
        note("no window to press a key in");
        return;
    }
    const Key& key = keys[pick(static_cast<int>(std::size(keys)))];
    // The target's top-level window may be of another type, which the note names as "no window".
    const auto* in = dynamic_cast<const desktop::ScreenWindow*>(target->window());
    note(std::string("press ") + key.name + " in " + (in ? windowName(*in) : "no window"));
    count("press a key");
    // Sends a press and a release, with the modifiers, straight to the target widget.
    QTest::keyClick(target, key.key, key.modifiers);
}

void DesktopLearner::letTimePass(std::int64_t ms) {
    note("let " + std::to_string(ms) + " ms pass");
    count("let time pass");
    shiftClock(ms);
    // One turn of the event loop after the shift, so events it posted are handled before the next
    // step.
    QCoreApplication::processEvents();
}

}  // namespace zk::testing
