// The random-event tester: a learner who clicks, picks, types hostile text,
// right-clicks, walks the tab order, closes windows, answers message boxes
// (some only after they stayed open while the clock ran on) and lets time
// pass, at random among what the screens on view allow, from fixed seeds;
// in some runs code writes too, as the scenario runner's `set`, `show`,
// `hide` and `unload` make them. The whole program runs (every registered
// screen) and is driven through the screen layer only, as the desktop front
// end drives it. A run that ends starts again on a fresh program. On its own
// roads the learner is drawn towards the places that lie deep (the figure
// windows, the second paper screen), by what the controls read and by what it
// has not yet tried; RandomEventsReach and the long run check that it gets
// there.
//
// It fails on an escaping exception, a sanitizer report, or a broken rule
// that the program promises (see checkInvariants). Every failure names the
// seed and the last actions; ZK_RANDOM_SEED=N runs one seed (a failed one,
// or new ones to explore), ZK_RANDOM_STEPS=N changes the number of steps per
// seed, ZK_RANDOM_VERBOSE=1 prints what the runs reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "property_access.h"
#include "random_events_inputs.h"
#include "random_events_reach.h"

namespace exam {
namespace {

constexpr int kSeeds = 20;
constexpr int kDefaultSteps = 3000;
// Waits in a row with every window hidden before a run counts as stuck.
constexpr int kNothingOnViewSteps = 20;
// The steps after which a run that has not ended makes way for the next, so
// that a seed's steps spread over many roads: a run that settles in (a paper
// with hundreds of controls, a code write that hid every way out) would
// otherwise take the rest of them.
constexpr int kRunSteps = 1000;
// How the learner on its own roads is drawn towards the places that lie
// deep (random_events_reach.h), in percent of its control actions: trying a
// handler on view that it has not yet set off, choosing a control or an
// item for what it reads while figures are still to be seen, and typing a
// name into a combo box that its list lacks.
constexpr int kCuriousPercent = 20;
constexpr int kDrawnPercent = 90;
constexpr int kTypedNamePercent = 30;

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

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

using random_events::Rng;

using random_events::handlerName;

// What the runs reached: screens loaded, handlers run, actions of each kind.
struct Coverage {
    std::set<std::string> screens;
    std::set<std::string> onRoads;  // loaded in runs on the learner's roads
    std::map<std::string, long> handlers;
    std::map<std::string, long> actions;
    random_events::DeepReach deep;

    void add(const Coverage& other) {
        screens.insert(other.screens.begin(), other.screens.end());
        onRoads.insert(other.onRoads.begin(), other.onRoads.end());
        for (const auto& [name, n] : other.handlers) handlers[name] += n;
        for (const auto& [name, n] : other.actions) actions[name] += n;
        deep.add(other.deep);
    }

    void print(std::ostream& out, const std::string& heading) const {
        // Every screen and handler the program has, from a program that is
        // only made, never started.
        HeadlessPlatform platform;
        Program program(platform);
        catalog::registerAllScreens(program);
        std::vector<std::string> neverLoaded;
        std::vector<std::string> neverRun;
        std::size_t handlerCount = 0;
        for (const auto& name : program.screenNames()) {
            if (!screens.count(name)) neverLoaded.push_back(name);
            for (const auto& [control, kind] : program.screen(name).handledEvents()) {
                ++handlerCount;
                const std::string h = handlerName(name, control, kind);
                if (!handlers.count(h)) neverRun.push_back(h);
            }
        }
        out << heading << ": " << screens.size() << " of " << program.screenNames().size()
            << " screens loaded, " << handlerCount - neverRun.size() << " of " << handlerCount
            << " handlers run\n  actions:";
        for (const auto& [name, n] : actions) out << " " << name << " " << n << ";";
        out << "\n  screens never loaded:";
        for (const auto& name : neverLoaded) out << " " << name;
        out << "\n  screens loaded only off the learner's roads:";
        for (const auto& name : screens) {
            if (!onRoads.count(name)) out << " " << name;
        }
        out << "\n  handlers never run:";
        for (const auto& h : neverRun) out << " [" << h << "]";
        out << "\n";
        deep.print(out);
    }
};

Coverage& allSeeds() {
    static Coverage coverage;
    return coverage;
}

// Watches every notice of the screen layer for the rules it must keep, and
// counts what the run reached.
class LayerWatch : public ScreenObserver {
 public:
    void screenLoaded(Screen& s) override {
        everLoaded.insert(s.name());
        ++loads[s.name()];
        if (coverage) coverage->screens.insert(s.name());
        if (coverage && offRoad && offRoad->empty()) coverage->onRoads.insert(s.name());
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
        if (coverage && onRoad() && s.visible() && random_events::isFigureWindow(s.name()) &&
            random_events::opensFigures(clickedCaption))
            coverage->deep.figuresOpened.insert(s.name());
    }
    void handlerRunning(Screen& s, const Control& c, EventKind kind) override {
        if (!coverage) return;
        const std::string name = handlerName(s.name(), c.name(), kind);
        ++coverage->handlers[name];
        if (onRoad()) ++coverage->deep.handlersRun[name];
    }
    bool onRoad() const { return offRoad && offRoad->empty(); }

    std::set<std::string> everLoaded;  // in this run
    std::map<std::string, int> loads;  // in this run
    Coverage* coverage = nullptr;      // every run of the seed
    const std::string* offRoad = nullptr;
    std::string clickedCaption;  // of the button the learner is clicking
    std::vector<std::string> broken;
};

// How a run begins. Most runs start as the program does, on the start
// screen; some on the practice section's main menu, as `--practice` does,
// or enter it through code from the start screen; some open any screen at
// random the way another screen's code would, so screens no road reaches
// yet are exercised too. In some runs code writes join the learner's actions.
struct RunPlan {
    const char* start;       // the first screen
    bool anyScreenFromCode;  // then code shows a screen drawn at random
    bool practiceFromCode;   // then code shows the practice menu
    bool codeWrites;         // `set`, `show`, `hide`, `unload` among the actions
};

constexpr RunPlan kPlans[] = {
    {catalog::StartScreen, true, false, true},
    {catalog::StartScreen, false, false, false},
    {catalog::PracticeStartScreen, false, false, false},
    {catalog::StartScreen, false, false, true},
    {catalog::StartScreen, true, false, false},
    {catalog::StartScreen, false, false, false},
    {catalog::StartScreen, false, true, false},
    {catalog::PracticeStartScreen, false, false, true},
    // The practice section's roads are deeper and narrower than the
    // examination's: more runs walk them.
    {catalog::PracticeStartScreen, false, false, false},
    {catalog::StartScreen, false, true, false},
};

// The number of code points, each byte that does not continue a UTF-8
// sequence counting one, as the text box limit counts them.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class RandomLearner {
 public:
    explicit RandomLearner(std::uint64_t seed) : seed_(seed), rng_(seed) {}

    // `enough`, asked now and then, ends the seed early once it holds.
    void run(int steps, const std::function<bool(const Coverage&)>& enough = {}) {
        for (step_ = 0; step_ < steps; ++step_) {
            if (enough && step_ % 250 == 0 && enough(coverage_)) break;
            try {
                if (!program_ || program_->ended() || step_ - runStart_ >= kRunSteps) restart();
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
        summary << runs_ << " runs, " << done_ << " of " << step_ << " actions done, "
                << coverage_.screens.size() << " screens loaded at some time";
        ::testing::Test::RecordProperty("summary", summary.str());
        allSeeds().add(coverage_);
        if (envInt("ZK_RANDOM_VERBOSE", 0)) {
            coverage_.print(std::cout, "seed " + std::to_string(seed_) + ": " + summary.str());
        }
    }

    const Coverage& coverage() const { return coverage_; }

 private:
    int pick(int n) { return random_events::pick(rng_, n); }
    bool chance(int percent) { return random_events::chance(rng_, percent); }
    void count(const std::string& action) { ++coverage_.actions[action]; }

    void note(std::string action) {
        recent_.push_back("step " + std::to_string(step_) + ": " + std::move(action));
        if (recent_.size() > 25) recent_.pop_front();
    }

    void restart() {
        if (program_) program_->removeObserver(&watch_);
        program_.reset();
        platform_ = std::make_unique<HeadlessPlatform>();
        program_ = std::make_unique<Program>(*platform_);
        platform_->letClockRun(*program_);
        watch_ = LayerWatch{};
        watch_.coverage = &coverage_;
        watch_.offRoad = &offRoad_;
        program_->addObserver(&watch_);
        catalog::registerAllScreens(*program_);
        lastNow_ = 0;
        lastTotal_ = 0;
        lastResultLoads_ = 0;
        nothingOnView_ = 0;
        runStart_ = step_;
        ++runs_;
        const auto& names = program_->screenNames();
        ASSERT_FALSE(names.empty()) << "no screen is registered";
        plan_ = kPlans[runs_ % std::size(kPlans)];
        // Until a start screen is registered, every run opens screens from code.
        if (!program_->knowsScreen(plan_.start)) plan_ = {nullptr, true, false, plan_.codeWrites};
        offRoad_.clear();
        if (plan_.start) {
            note(std::string("start on ") + plan_.start);
            count(std::string("start on ") + plan_.start);
            program_->start(plan_.start);
        }
        std::string entry;
        if (plan_.anyScreenFromCode) entry = names[pick(static_cast<int>(names.size()))];
        if (plan_.practiceFromCode && program_->knowsScreen(catalog::PracticeStartScreen))
            entry = catalog::PracticeStartScreen;
        if (!entry.empty()) {
            // The data rules hold only on the roads a learner can take.
            if (plan_.anyScreenFromCode) offRoad_ = "code showed " + entry;
            note("code shows " + entry);
            count("code shows a screen at the start");
            program_->runCode([&] { program_->screen(entry).Show(); });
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

    // One learner action. An action that ended a run (an exit button, the
    // last window's close) is taken less often afterwards, so that runs go
    // deeper than the first screens.
    void act() {
        target_.clear();
        actOnce();
        if (program_ && program_->ended() && !target_.empty()) enders_.insert(target_);
    }

    void actOnce() {
        const auto screens = visibleScreens();
        const int roll = pick(100);
        if (screens.empty()) {
            // Every window hidden: only a timer can show one again. On a
            // learner's road that is a program running on with no way out;
            // code that hid or unloaded the last window leaves the run there.
            count("wait with no window on view");
            if (++nothingOnView_ > kNothingOnViewSteps) {
                if (offRoad_.empty()) {
                    brokenDuringAction_ = "the program runs on with every window hidden";
                    return;
                }
                note("run abandoned: every window hidden after code wrote to it");
                program_->removeObserver(&watch_);
                program_.reset();
                return;
            }
            return wait();
        }
        nothingOnView_ = 0;
        if (roll < 6) return wait();
        if (roll < 9) return queueAnswer();
        if (plan_.codeWrites && roll < 13) return codeWrite();
        Screen* s = screens[pick(static_cast<int>(screens.size()))];
        // A window with nothing in it (a figure) is looked at and closed.
        const bool onlyToLookAt = s->controls().empty() && chance(50);
        if (roll < 16 || onlyToLookAt) {
            target_ = "close " + s->name();
            if (enders_.count(target_) && chance(80)) return;
            note("close " + s->name());
            count("close");
            done_ += program_->close(s->name()) ? 1 : 0;
            return;
        }
        if (roll < 19) {
            const auto order = s->tabOrder();
            if (order.empty()) return;
            const std::string& key = order[pick(static_cast<int>(order.size()))];
            note("focus " + s->name() + "." + key);
            count("focus");
            const Control* c = s->find(key);
            done_ += program_->focus(s->name(), c->name(), c->index()) ? 1 : 0;
            return;
        }
        if (roll < 22) return tabWalk(*s);
        if (offRoad_.empty() && chance(kCuriousPercent) && tryNewHandler(screens)) return;
        controlAction(*s);
    }

    void wait() {
        const auto ms = random_events::randomWait(rng_);
        note("wait " + std::to_string(ms));
        count(ms > 9000000 ? "wait past 150 minutes" : "wait");
        const auto before = program_->now();
        program_->advance(ms);
        // A box left open during a tick may take the clock further still.
        if (!program_->ended() && program_->now() < before + ms) {
            brokenDuringAction_ = "the clock moved from " + std::to_string(before) + " to " +
                                  std::to_string(program_->now()) + " on a wait of " +
                                  std::to_string(ms);
        }
        ++done_;
    }

    // Keeps a few answers queued at most; the rest answer OK at once. Some
    // boxes stay open a while, the clock running on as on the desktop.
    void queueAnswer() {
        if (platform_->queuedAnswers() >= 3) return;
        const int button = chance(50) ? msgbox::Ok : msgbox::Cancel;
        const auto openMs = random_events::randomOpenTime(rng_);
        platform_->queueAnswer(button, openMs);
        note("queue answer " + std::to_string(button) + " after " + std::to_string(openMs) + " ms");
        count(openMs > 0 ? "box left open" : "box answered at once");
    }

    // The Tab key pressed a few times on a screen: each press moves the
    // focus to the next control of its tab order, wrapping.
    void tabWalk(Screen& s) {
        const std::string screen = s.name();
        const int presses = 1 + pick(12);
        note("tab " + screen + " x" + std::to_string(presses));
        count("tab");
        for (int i = 0; i < presses; ++i) {
            Screen* now = program_->existing(screen);
            if (program_->ended() || !now || !now->loaded() || !now->visible()) return;
            const auto order = now->tabOrder();
            if (order.empty()) return;
            std::size_t next = 0;
            for (std::size_t k = 0; k < order.size(); ++k) {
                if (order[k] == now->focusKey()) next = (k + 1) % order.size();
            }
            const Control* c = now->find(order[next]);
            if (!program_->focus(screen, c->name(), c->index()) || now->focusKey() != order[next]) {
                brokenDuringAction_ =
                    "Tab on " + screen + " did not move the focus to " + order[next];
                return;
            }
            ++done_;
        }
    }

    // A code write as the scenario runner makes one, to any screen: most go
    // to a loaded one, the rest load theirs first.
    void codeWrite() {
        std::vector<std::string> loaded;
        for (const auto& name : program_->screenNames()) {
            const Screen* s = program_->existing(name);
            if (s && s->loaded()) loaded.push_back(name);
        }
        const auto& names = program_->screenNames();
        const std::string screen = !loaded.empty() && chance(70)
                                       ? loaded[pick(static_cast<int>(loaded.size()))]
                                       : names[pick(static_cast<int>(names.size()))];
        offRoad_ = "code wrote to the program";
        const int how = pick(100);
        if (how < 15) {
            const char* verbs[] = {"unload", "unload", "show", "hide"};
            const std::string verb = verbs[pick(4)];
            note(verb + " " + screen);
            count(verb);
            Screen& target = program_->screen(screen);
            program_->runCode([&] {
                if (verb == "unload") target.Unload();
                if (verb == "show") target.Show();
                if (verb == "hide") target.Hide();
            });
            ++done_;
            return;
        }
        const auto write = random_events::randomCodeWrite(rng_, *program_, screen);
        std::string value = scenario::describeLiteral(write.value);
        note("set " + write.target.text + " = " + random_events::shortForLog(value));
        count("set");
        try {
            program_->runCode([&] { scenario::writeTarget(*program_, write.target, write.value); });
            ++done_;
        } catch (const scenario::StepFailed& e) {
            brokenDuringAction_ = "a code write the tester made was refused: " + e.message;
        }
    }

    // A curious learner: what on view it has never set off on the learner's
    // roads in this seed draws it, so that places only a long road reaches
    // (the second paper screen's card, tabs and hand-ins) are tried once it
    // gets there.
    bool tryNewHandler(const std::vector<Screen*>& screens) {
        struct Untried {
            Screen* screen;
            const Control* control;
            EventKind kind;
        };
        std::vector<Untried> untried;
        for (Screen* s : screens) {
            for (const auto& c : s->controls()) {
                if (c.kind() == ControlKind::Timer || c.kind() == ControlKind::Line ||
                    !s->usable(c))
                    continue;
                for (EventKind kind : {EventKind::Click, EventKind::MouseDown}) {
                    if (s->hasHandler(c.name(), kind) &&
                        !coverage_.deep.handlersRun.count(handlerName(s->name(), c.name(), kind)))
                        untried.push_back({s, &c, kind});
                }
            }
        }
        if (untried.empty()) return false;
        const Untried& u = untried[pick(static_cast<int>(untried.size()))];
        count("try a handler not yet run");
        // The roll of actOn that sets off this event: a mouse button, a
        // list's item or a click.
        const bool list =
            u.control->kind() == ControlKind::ListBox || u.control->kind() == ControlKind::ComboBox;
        const int how = u.kind == EventKind::MouseDown      ? 0
                        : list && !u.control->items.empty() ? 20
                                                            : 99;
        actOn(*u.screen, *u.control, how);
        return true;
    }

    void controlAction(Screen& s) {
        std::vector<const Control*> usable;
        for (const auto& c : s.controls()) {
            if (c.kind() != ControlKind::Timer && c.kind() != ControlKind::Line && s.usable(c)) {
                usable.push_back(&c);
            }
        }
        if (usable.empty()) return;
        const Control* chosen = usable[pick(static_cast<int>(usable.size()))];
        if (enders_.count(s.name() + "." + chosen->key()) && chance(85)) {
            chosen = usable[pick(static_cast<int>(usable.size()))];
        }
        // On the way to a figure: the drills' step and help buttons and the
        // chapters that have figures draw the learner.
        if (offRoad_.empty() && chance(kDrawnPercent)) {
            std::vector<const Control*> drawing;
            for (const Control* c : usable) {
                if (random_events::draws(*c, placesToSee()) && !asked_.count(askedAt(s, *c)))
                    drawing.push_back(c);
            }
            if (!drawing.empty()) chosen = drawing[pick(static_cast<int>(drawing.size()))];
        }
        actOn(s, *chosen, pick(100));
    }

    // `how` (0 to 99) decides between a mouse button, a pick, typing and a
    // click, as far as the control allows.
    void actOn(Screen& s, const Control& c, int how) {
        // Copies: the action may unload the screen and discard the control.
        const std::string screen = s.name();
        const std::string name = c.name();
        const int index = c.index();
        const std::string where = screen + "." + c.key();
        target_ = where;
        const int itemCount = static_cast<int>(c.items.size());
        const ControlKind kind = c.kind();
        if (how < 15) {
            const int buttons[] = {2, 2, 1, 4, 3, 0};
            const int button = buttons[pick(6)];
            note("mousedown " + where + " button " + std::to_string(button));
            count("mousedown");
            done_ +=
                program_->mouseDown(screen, name, index, button, pick(8), pick(5000), pick(5000))
                    ? 1
                    : 0;
            return;
        }
        const bool isText = kind == ControlKind::TextBox || kind == ControlKind::ComboBox;
        const bool isList = kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
        // A name the list lacks is typed in place of a pick or a click.
        const bool typesName = kind == ControlKind::ComboBox && chance(kTypedNamePercent);
        if (isList && itemCount > 0 && !typesName && (kind == ControlKind::ListBox || how < 60)) {
            const int item = pickItem(c.items);
            note("pick " + where + " item " + std::to_string(item));
            count("pick");
            done_ += program_->pick(screen, name, index, item) ? 1 : 0;
            return;
        }
        if (isText && (typesName || how < 85)) {
            const std::string text =
                typesName ? random_events::typedName(rng_) : random_events::randomText(rng_);
            note("type " + where + " \"" + random_events::shortForLog(text) + "\"");
            count(text.size() > TextBoxLimit ? "type past 64 KB" : "type");
            done_ += program_->type(screen, name, index, text) ? 1 : 0;
            return;
        }
        note("click " + where);
        count("click");
        if (offRoad_.empty() && random_events::opensFigures(c.text)) asked_.insert(askedAt(s, c));
        watch_.clickedCaption = c.text;
        done_ += program_->click(screen, name, index) ? 1 : 0;
        watch_.clickedCaption.clear();
    }

    // Where a "图示" or "答案" was asked for: the question on show, in its
    // chapter and section. A learner asks once at each question, then steps
    // on; other buttons are not told apart by place.
    std::string askedAt(Screen& s, const Control& c) {
        if (!random_events::opensFigures(c.text)) return {};
        std::string place =
            s.name() + "." + c.key() + " " + std::to_string(program_->data().questionNumber());
        for (const char* caption : {"Label3", "Label4"}) {
            if (const Control* label = s.find(caption)) place += " " + label->text;
        }
        return place;
    }

    // The chapters and sections whose figures this seed has still to open,
    // worked out again when a figure window was first opened.
    const random_events::Places& placesToSee() {
        if (!placesKnown_ || seenFigures_ != coverage_.deep.figuresOpened.size()) {
            places_ = random_events::placesStillToSee(coverage_.deep);
            seenFigures_ = coverage_.deep.figuresOpened.size();
            placesKnown_ = true;
        }
        return places_;
    }

    // Items that name a place with figures draw the learner too.
    int pickItem(const std::vector<std::string>& items) {
        if (offRoad_.empty() && chance(kDrawnPercent)) {
            std::vector<int> drawing;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (random_events::drawsOn(items[i], placesToSee()))
                    drawing.push_back(static_cast<int>(i));
            }
            if (!drawing.empty()) return drawing[pick(static_cast<int>(drawing.size()))];
        }
        return pick(static_cast<int>(items.size()));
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
        if (!program_) return true;  // the run was abandoned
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
            for (const auto& c : s->controls()) {
                if (c.kind() == ControlKind::TextBox && c.text.size() > TextBoxLimit &&
                    characters(c.text) > TextBoxLimit) {
                    broken.push_back(name + "." + c.key() + " holds " +
                                     std::to_string(characters(c.text)) + " characters");
                }
            }
        }
        if (!program_->ended() && !anyLoaded)
            broken.push_back("the program runs on with no screen loaded");
        if (program_->now() < lastNow_) broken.push_back("the clock went back");
        lastNow_ = program_->now();

        if (!brokenDuringAction_.empty()) broken.push_back(std::exchange(brokenDuringAction_, {}));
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
        if (offRoad_.empty()) {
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
        out << "seed " << seed_ << ", run " << runs_
            << (offRoad_.empty() ? "" : " (off the learner's roads: " + offRoad_ + ")") << ", step "
            << step_ << ": " << what << "\nlast actions:\n";
        for (const auto& a : recent_) out << "  " << a << "\n";
        ADD_FAILURE() << out.str();
    }

    std::uint64_t seed_;
    Rng rng_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Program> program_;
    LayerWatch watch_;
    RunPlan plan_{};
    std::deque<std::string> recent_;
    std::int64_t lastNow_ = 0;
    std::int16_t lastTotal_ = 0;
    int lastResultLoads_ = 0;
    std::string brokenDuringAction_;  // a broken rule seen during the action
    std::string target_;              // what the current action aims at
    std::set<std::string> enders_;    // actions that ended a run of this seed
    std::string offRoad_;             // why the data rules do not hold in this run
    int runs_ = 0;
    int done_ = 0;
    Coverage coverage_;
    int step_ = 0;
    int nothingOnView_ = 0;  // steps in a row with every window hidden
    int runStart_ = 0;       // the step the run began on
    // What draws the learner on its roads.
    std::set<std::string> asked_;   // figures and answers asked for (askedAt)
    random_events::Places places_;  // see placesToSee
    std::size_t seenFigures_ = 0;
    bool placesKnown_ = false;
};

// Prints what every seed of this process reached together, in verbose mode.
class CoverageReport : public ::testing::Environment {
 public:
    void TearDown() override {
        if (envInt("ZK_RANDOM_VERBOSE", 0) && !allSeeds().screens.empty())
            allSeeds().print(std::cout, "all seeds");
    }
};
const auto* const coverageReport = ::testing::AddGlobalTestEnvironment(new CoverageReport);

class RandomEventsTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomEventsTest, NoCrashNoBrokenRule) {
    // ZK_RANDOM_SEED runs that one seed (any number, also beyond the fixed
    // ones) in place of the first and skips the rest.
    const int only = envInt("ZK_RANDOM_SEED", 0);
    if (only != 0 && GetParam() != 1) GTEST_SKIP() << "running seed " << only << " only";
    const int seed = only != 0 ? only : GetParam();
    RandomLearner learner(static_cast<std::uint64_t>(seed));
    learner.run(envInt("ZK_RANDOM_STEPS", kDefaultSteps));
    // For the long run's check of reach over all its seeds.
    if (const char* dir = std::getenv("ZK_RANDOM_REACH_DIR"); dir && *dir) {
        std::ofstream out(std::string(dir) + "/seed-" + std::to_string(seed) + ".txt");
        learner.coverage().deep.save(out);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEventsTest, ::testing::Range(1, kSeeds + 1));

// The weighting still leads the learner, on its own roads, to every figure
// window by its own button and to every handler of the second paper screen
// that it can use: fixed seeds walk until they have reached all of them
// together, within a budget of steps. A change that cuts a road, or leaves the
// learner blind to one, fails here before a long run.
TEST(RandomEventsReach, EveryDeepPlaceOnTheLearnersRoad) {
    constexpr int kReachSeeds = 3;
    constexpr int kReachStepsPerSeed = 60000;
    random_events::DeepReach reach;
    const auto reachedAll = [&](const Coverage& seed) {
        random_events::DeepReach together = reach;
        together.add(seed.deep);
        return together.missing().empty();
    };
    for (int seed = 1; seed <= kReachSeeds; ++seed) {
        RandomLearner learner(static_cast<std::uint64_t>(seed));
        learner.run(kReachStepsPerSeed, reachedAll);
        reach.add(learner.coverage().deep);
        if (reach.missing().empty()) break;
    }
    std::string missing;
    for (const auto& place : reach.missing()) missing += "\n  " + place;
    EXPECT_TRUE(missing.empty()) << "never reached on the learner's roads:" << missing;
}

// The long run's check of reach: over all its seeds together, every figure
// window was opened by its own button and every handler of the second paper
// screen a learner can use ran, on the learner's roads. The seeds run in
// processes of their own and leave what they reached in ZK_RANDOM_REACH_DIR;
// without it there is nothing to check.
TEST(RandomEventsLongRun, EveryDeepPlaceReachedOnTheLearnersRoad) {
    const char* dir = std::getenv("ZK_RANDOM_REACH_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ZK_RANDOM_REACH_DIR names no seeds' reach";
    random_events::DeepReach reach;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("seed-", 0) != 0) continue;
        std::ifstream in(entry.path());
        reach.load(in);
        ++seeds;
    }
    ASSERT_GT(seeds, 0) << "no seed left what it reached in " << dir;
    std::cout << "reach of " << seeds << " seeds on the learner's roads:\n";
    reach.print(std::cout);
    std::string missing;
    for (const auto& place : reach.missing()) missing += "\n  " + place;
    EXPECT_TRUE(missing.empty()) << "never reached on the learner's roads:" << missing;
}

}  // namespace
}  // namespace exam
