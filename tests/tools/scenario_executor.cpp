/*
 * Runs one parsed scenario against a fresh Program that is built on a HeadlessPlatform. runScript
 * makes a new Executor, and its constructor registers the catalog's screens. run then checks every
 * name a step uses against the screen designs, picks the start screen, starts the program and runs
 * the steps in order, stopping at the first failure and returning it as an Outcome. Learner
 * actions go through Program's click, type, focus and similar calls, and a refusal is explained by
 * unreachable. Checks on message boxes, popups and shell calls read the platform's recorded lists,
 * each through its own cursor, so a check sees only what happened after the earlier checks.
 */
#include "scenario_executor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>

#include "exam/shared/app_identity.h"
#include "exam/shared/headless_platform.h"
#include "property_access.h"

namespace scenario {

namespace {

using exam::Control;
using exam::ControlKind;
using exam::Program;
using exam::Screen;

// Counts UTF-8 code points by counting every byte that is not a continuation byte (10xxxxxx). For
// example, "é" is encoded as C3 A9 and counts as 1, while "ab" counts as 2.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Holds the state of exactly one run. runScript builds a new one for each script, so no platform
// record or cursor carries over between scenarios.
class Executor {
 public:
    // program_ is built from platform_, so platform_ must be declared before program_ among the
    // members.
    Executor(const Catalog& catalog, std::ostream* trace) : program_(platform_), trace_(trace) {
        catalog.registerScreens(program_);
        startScreen_ = catalog.startScreen;
    }

    Outcome run(const Script& script) {
        // A script that failed to parse is reported at the parse error's own line and file, and no
        // step runs.
        if (script.error) {
            return {false, script.error->line, script.error->file, script.error->message};
        }
        // All names are checked before the program starts, so a misspelled screen or control fails
        // the scenario even if it sits after steps that would have failed anyway.
        for (const Step& s : script.steps) {
            try {
                checkNames(s);
            } catch (const StepFailed& f) {
                return {false, s.line, s.file, f.message};
            }
        }
        // Only a Start step in the first position overrides the catalog's start screen. A later
        // Start step does nothing in runStep.
        if (!script.steps.empty() && script.steps.front().verb == Step::Verb::Start) {
            startScreen_ = script.steps.front().screen;
        }
        if (!program_.knowsScreen(startScreen_)) {
            return {false, 0, {}, "the program has no start screen " + startScreen_};
        }
        try {
            program_.start(startScreen_);
        } catch (const std::exception& e) {
            return {false, 0, {}, std::string("exception while starting: ") + e.what()};
        }
        for (const Step& s : script.steps) {
            if (trace_) *trace_ << "  " << s.line << ": " << s.source << "\n";
            try {
                runStep(s);
            } catch (const StepFailed& f) {
                return {false, s.line, s.file, f.message};
            } catch (const exam::ProgramEnded&) {
                // End reached outside a learner action: nothing more runs.
            } catch (const std::exception& e) {
                // Any other standard exception, such as a bad_variant_access from a value of the
                // wrong kind in a check, fails the current step.
                return {false, s.line, s.file, std::string("exception: ") + e.what()};
            }
        }
        // A default Outcome has passed set to true.
        return {};
    }

 private:
    // ------------------------------------------------------------ names

    void checkScreen(const std::string& name) {
        if (!program_.knowsScreen(name)) throw StepFailed{"unknown screen " + name};
    }

    // Looks the name and index up in the screen's design, not in its live controls, so a control
    // can be named before its screen is loaded.
    void checkControl(const ControlName& n) {
        checkScreen(n.screen);
        // Referring to a screen creates its instance without loading it.
        const Screen& screen = program_.screen(n.screen);
        for (const auto& d : screen.design().controls) {
            if (d.name == n.control && d.index == n.index) return;
        }
        throw StepFailed{"screen " + n.screen + " has no control " +
                         exam::controlKey(n.control, n.index)};
    }

    // Only the verbs listed here name a screen or control. Wait, Answer and the message box,
    // popup, shell-call and ended/running checks fall to the default case and are not checked.
    void checkNames(const Step& s) {
        using V = Step::Verb;
        switch (s.verb) {
            case V::Click:
            case V::Pick:
            case V::Type:
            case V::RightClick:
            case V::MouseDown:
            case V::Focus:
            case V::ExpectFocus: checkControl(s.control); break;
            case V::Start:
            case V::Tab:
            case V::Close:
            case V::Show:
            case V::Hide:
            case V::Unload:
            case V::ExpectScreen: checkScreen(s.screen); break;
            case V::Set:
            case V::ExpectValue:
                // Other target kinds are not name-checked here. readTarget and writeTarget fail on
                // them at run time if needed.
                if (s.target.kind == Target::Kind::ScreenProperty)
                    checkScreen(s.target.name.screen);
                if (s.target.kind == Target::Kind::ControlProperty) checkControl(s.target.name);
                break;
            case V::ExpectShell:
                // An empty owner means "no owner", so there is no screen to check.
                if (s.owner && !s.owner->empty()) checkScreen(*s.owner);
                break;
            default: break;
        }
    }

    // ------------------------------------------------------------ learner actions

    // Why a learner could not reach the control, or empty when they can.
    std::string unreachable(const ControlName& n) {
        // Checks run from the outside in: the program has ended, the screen is unloaded, the
        // screen is hidden, the control is invisible or disabled, then each enclosing container.
        // The first failing reason wins.
        if (program_.ended()) return "the program has ended";
        const Screen* s = program_.existing(n.screen);
        if (!s || !s->loaded()) return "screen " + n.screen + " is not loaded";
        if (!s->visible()) return "screen " + n.screen + " is hidden";
        const Control* c = s->find(n.control, n.index);
        if (!c->visible) return n.text() + " is not visible";
        if (!c->enabled) return n.text() + " is disabled";
        // Walks the chain of containers outward until container returns null. Any invisible or
        // disabled box on the way blocks the control.
        for (const Control* box = s->container(*c); box; box = s->container(*box)) {
            if (!box->visible)
                return n.text() + " is inside " + box->key() + ", which is not visible";
            if (!box->enabled) return n.text() + " is inside " + box->key() + ", which is disabled";
        }
        return {};
    }

    // done is the result of the Program call. When the call is refused, the reason from
    // unreachable is used, or, if the control is reachable, "it cannot be <what>". The verb is the
    // first word of the step's source, so "click …" reports "cannot click <control>: …".
    void learner(const Step& s, bool done, const char* what) {
        if (done) return;
        std::string why = unreachable(s.control);
        if (why.empty()) why = std::string("it cannot be ") + what;
        throw StepFailed{"cannot " + s.source.substr(0, s.source.find(' ')) + " " +
                         s.control.text() + ": " + why};
    }

    std::string whyNoClose(const std::string& name) const {
        if (program_.ended()) return "the program has ended";
        const Screen* s = program_.existing(name);
        // Only a loaded, visible screen with no border is blamed on its missing title bar. Every
        // other refusal to close is reported as "not visible".
        if (s && s->loaded() && s->visible() && s->design().border == exam::WindowBorder::None) {
            return "it has no title bar";
        }
        return "it is not visible";
    }

    void tab(const std::string& name) {
        if (program_.ended()) throw StepFailed{"cannot tab: the program has ended"};
        const Screen* s = program_.existing(name);
        if (!s || !s->loaded() || !s->visible()) {
            throw StepFailed{"cannot tab on " + name + ": it is not loaded and visible"};
        }
        // Moves the focus to the entry after the current focus key, wrapping around. With order
        // {a, b, c} and focus on c, next = (2+1)%3 = 0, which is a. If no entry matches the focus,
        // next stays 0 and the first entry is used.
        const auto order = s->tabOrder();
        if (order.empty())
            throw StepFailed{"cannot tab on " + name + ": no control takes the focus"};
        std::size_t next = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == s->focusKey()) next = (i + 1) % order.size();
        }
        const std::string& key = order[next];
        const auto open = key.find('(');
        // A key such as "Name(3)" splits into "Name" and index 3, because stoi stops at ')'. A key
        // without '(' gets index -1, and substr(0, npos) keeps the whole key.
        const int index = open == std::string::npos ? -1 : std::stoi(key.substr(open + 1));
        if (!program_.focus(name, key.substr(0, open), index)) {
            throw StepFailed{"cannot tab on " + name + " to " + key};
        }
    }

    // ------------------------------------------------------------ checks

    static bool same(const Literal& actual, const Literal& expected) {
        // Rules: an actual empty matches an expected integer 0 only; two empties match; one empty
        // and one non-empty otherwise differ. Two numbers match within 1e-9, so 3 equals 3.0.
        // Anything else must match in both kind and value.
        const bool aEmpty = std::holds_alternative<Empty>(actual);
        const bool eEmpty = std::holds_alternative<Empty>(expected);
        // An empty QuestionNo counts as 0; `empty` asks for the empty value itself.
        if (aEmpty && !eEmpty)
            return std::holds_alternative<std::int64_t>(expected) &&
                   std::get<std::int64_t>(expected) == 0;
        if (aEmpty || eEmpty) return aEmpty && eEmpty;
        auto number = [](const Literal& v) -> std::optional<double> {
            if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
            if (auto* d = std::get_if<double>(&v)) return *d;
            return std::nullopt;
        };
        const auto na = number(actual);
        const auto nb = number(expected);
        if (na && nb) return std::fabs(*na - *nb) < 1e-9;
        return actual == expected;
    }

    void expectValue(const Step& s) {
        const Literal actual = readTarget(program_, s.target);
        const std::string shown = describeLiteral(actual);
        auto fail = [&](const std::string& expected) {
            throw StepFailed{s.target.text + ": expected " + expected + ", actual " + shown};
        };
        if (s.compare == Compare::Equal) {
            if (!same(actual, s.value)) fail(describeLiteral(s.value));
            return;
        }
        if (s.compare == Compare::NotEqual) {
            if (same(actual, s.value)) fail("not " + describeLiteral(s.value));
            return;
        }
        // Starts, Contains, NotContains and Length need the actual value to be a text. The
        // expected value is taken with std::get, so a mismatched kind throws and is reported by
        // run.
        const auto* text = std::get_if<std::string>(&actual);
        if (!text) throw StepFailed{s.target.text + " is " + shown + ", not a text"};
        switch (s.compare) {
            case Compare::Starts:
                // rfind with start position 0 can only match at 0, which makes it a prefix test.
                if (text->rfind(std::get<std::string>(s.value), 0) != 0) {
                    fail("a text starting with " + describeLiteral(s.value));
                }
                break;
            case Compare::Contains:
                if (text->find(std::get<std::string>(s.value)) == std::string::npos) {
                    fail("a text containing " + describeLiteral(s.value));
                }
                break;
            case Compare::NotContains:
                if (text->find(std::get<std::string>(s.value)) != std::string::npos) {
                    fail("a text without " + describeLiteral(s.value));
                }
                break;
            case Compare::Length: {
                // The length is counted in code points, not bytes. For example, "né" has length 2
                // even though it is 3 bytes.
                const auto n = static_cast<std::int64_t>(codePoints(*text));
                if (n != std::get<std::int64_t>(s.value)) {
                    throw StepFailed{s.target.text + ": expected length " +
                                     std::to_string(std::get<std::int64_t>(s.value)) +
                                     ", actual length " + std::to_string(n) + " (" + shown + ")"};
                }
                break;
            }
            default: break;
        }
    }

    void expectScreen(const Step& s) {
        const Screen* screen = program_.existing(s.screen);
        const bool loaded = screen && screen->loaded();
        const std::string actual = !loaded ? "unloaded" : screen->visible() ? "visible" : "hidden";
        // "loaded" accepts both visible and hidden. Any other state must equal one of unloaded,
        // visible or hidden exactly.
        const bool ok = s.state == "loaded" ? loaded : actual == s.state;
        if (!ok) throw StepFailed{s.screen + ": expected " + s.state + ", actual " + actual};
    }

    // Tells apart a box with no title at all, one with an empty title, and one with a given title.
    static std::string describeTitle(const std::optional<std::string>& title) {
        if (!title) return "title none";
        if (title->empty()) return "title empty";
        return "title " + describeLiteral(*title);
    }

    void expectMsgBox(const Step& s) {
        const auto& boxes = platform_.messageBoxes;
        // Message boxes are matched one by one in the order they were shown. The cursor advances
        // before the comparison, so a failed check still uses up that box.
        if (nextBox_ >= boxes.size()) {
            throw StepFailed{"expected a message box " + describeLiteral(s.text) + ", actual none"};
        }
        const auto& box = boxes[nextBox_++];
        const std::string actual = "msgbox " + describeLiteral(box.prompt) + " flags " +
                                   std::to_string(box.flags) + " " + describeTitle(box.title);
        // Flags are compared only when the step gave a number. The title is compared according to
        // the step's Title mode, and Unchecked ignores it.
        bool ok = box.prompt == s.text && (!s.hasNumber || box.flags == s.number);
        switch (s.title) {
            case Step::Title::Given:
                // A Given title must be non-empty on the step's side too, so an empty titleText
                // never passes here.
                ok = ok && box.title && *box.title == s.titleText && !s.titleText.empty();
                break;
            case Step::Title::Empty: ok = ok && box.title && box.title->empty(); break;
            case Step::Title::None: ok = ok && !box.title; break;
            case Step::Title::Unchecked: break;
        }
        if (!ok) {
            std::string expected = "msgbox " + describeLiteral(s.text);
            if (s.hasNumber) expected += " flags " + std::to_string(s.number);
            if (s.title == Step::Title::Given) expected += " title " + describeLiteral(s.titleText);
            if (s.title == Step::Title::Empty) expected += " title empty";
            if (s.title == Step::Title::None) expected += " title none";
            throw StepFailed{"expected " + expected + ", actual " + actual};
        }
    }

    void expectNoMsgBox() {
        const auto& boxes = platform_.messageBoxes;
        // Does not use up any box. With 5 recorded boxes and the cursor at 2, it reports box 2
        // "and 2 more".
        if (nextBox_ < boxes.size()) {
            const std::size_t more = boxes.size() - nextBox_ - 1;
            throw StepFailed{"expected no message box, actual msgbox " +
                             describeLiteral(boxes[nextBox_].prompt) +
                             (more ? " and " + std::to_string(more) + " more" : std::string())};
        }
    }

    void expectPopup(const Step& s) {
        const auto& popups = platform_.popups;
        // Unlike message boxes, only the last popup shown since the previous popup check is
        // compared, and every popup in between is used up with it.
        if (popups.size() == nextPopup_) {
            throw StepFailed{"expected popup " + describeLiteral(s.text) +
                             ", actual none since the last check"};
        }
        const auto& last = popups.back();
        nextPopup_ = popups.size();
        if (last.firstItem != s.text) {
            throw StepFailed{"expected popup " + describeLiteral(s.text) + ", actual popup " +
                             describeLiteral(last.firstItem) + " (menu " + last.menu + " of " +
                             last.screen + ")"};
        }
    }

    void expectNoPopup() {
        const auto& popups = platform_.popups;
        // A failing check also moves the cursor, so the same popup is not reported again by a
        // later check.
        if (popups.size() > nextPopup_) {
            const auto& last = popups.back();
            nextPopup_ = popups.size();
            throw StepFailed{"expected no popup, actual popup " + describeLiteral(last.firstItem)};
        }
    }

    void expectShell(const Step& s) {
        const auto& calls = platform_.shellCalls;
        // "web" and "mail" are shorthands for the identity's page and mail link. Any other text is
        // the literal target.
        const std::string target = s.text == "web"    ? exam::identity::WebPage
                                   : s.text == "mail" ? exam::identity::MailLink
                                                      : s.text;
        if (nextShell_ >= calls.size()) {
            throw StepFailed{"expected shell " + describeLiteral(target) + ", actual none"};
        }
        const auto& call = calls[nextShell_++];
        // A step without an owner does not check the owner. A step with an empty owner expects a
        // call that has no owner.
        const bool ok = call.target == target && (!s.hasNumber || call.showCommand == s.number) &&
                        (!s.owner || call.owner == *s.owner);
        if (!ok) {
            std::string expected = "shell " + describeLiteral(target);
            if (s.hasNumber) expected += " show " + std::to_string(s.number);
            if (s.owner)
                expected += " owner " + (s.owner->empty() ? std::string("none") : *s.owner);
            throw StepFailed{"expected " + expected + ", actual shell " +
                             describeLiteral(call.target) + " show " +
                             std::to_string(call.showCommand) + " owner " +
                             (call.owner.empty() ? std::string("none") : call.owner)};
        }
    }

    void expectNoShell() {
        const auto& calls = platform_.shellCalls;
        // Does not move the cursor, so a later expectShell can still match this call.
        if (nextShell_ < calls.size()) {
            throw StepFailed{"expected no shell call, actual shell " +
                             describeLiteral(calls[nextShell_].target)};
        }
    }

    void expectFocus(const Step& s) {
        const Screen* screen = program_.existing(s.control.screen);
        // The focus key is read only from a loaded screen. A hidden screen still reports its
        // focus.
        if (!screen || !screen->loaded()) {
            throw StepFailed{"cannot read the focus of " + s.control.screen +
                             ": the screen is not loaded"};
        }
        const std::string expected = exam::controlKey(s.control.control, s.control.index);
        if (screen->focusKey() != expected) {
            throw StepFailed{
                "focus on " + s.control.screen + ": expected " + expected + ", actual " +
                (screen->focusKey().empty() ? std::string("none") : screen->focusKey())};
        }
    }

    // ------------------------------------------------------------ steps

    void runStep(const Step& s) {
        using V = Step::Verb;
        const ControlName& n = s.control;
        switch (s.verb) {
            case V::Click:
                learner(s, program_.click(n.screen, n.control, n.index),
                        "clicked (a list or combo box is chosen from with `pick`)");
                break;
            case V::Pick: {
                // The list/combo kind is checked only when the control exists on a live screen. A
                // screen that is not loaded falls through to pickText and the reason from learner.
                const Screen* screen = program_.existing(n.screen);
                const Control* c = screen ? screen->find(n.control, n.index) : nullptr;
                if (c && c->kind() != ControlKind::ListBox && c->kind() != ControlKind::ComboBox) {
                    throw StepFailed{"cannot pick on " + n.text() +
                                     ": it is not a list or combo box"};
                }
                // A missing item is reported only for a reachable control. Otherwise the
                // reachability reason from learner is the more useful message.
                if (unreachable(n).empty() && c &&
                    std::find(c->items.begin(), c->items.end(), s.text) == c->items.end()) {
                    throw StepFailed{"cannot pick " + describeLiteral(s.text) + ": " + n.text() +
                                     " has no such item (" + std::to_string(c->items.size()) +
                                     " items)"};
                }
                learner(s, program_.pickText(n.screen, n.control, n.index, s.text), "picked");
                break;
            }
            case V::Type:
                learner(s, program_.type(n.screen, n.control, n.index, s.text),
                        "typed into (not a text or combo box, or read-only)");
                break;
            case V::RightClick:
                // RightClick passes the fixed value 2 where MouseDown passes the step's number.
                // The remaining arguments are zero in both.
                learner(s, program_.mouseDown(n.screen, n.control, n.index, 2, 0, 0, 0), "clicked");
                break;
            case V::MouseDown:
                learner(s,
                        program_.mouseDown(n.screen, n.control, n.index, static_cast<int>(s.number),
                                           0, 0, 0),
                        "clicked");
                break;
            case V::Focus:
                learner(s, program_.focus(n.screen, n.control, n.index), "focused");
                break;
            case V::Start: break;  // the run already started there
            case V::Tab: tab(s.screen); break;
            case V::Close:
                if (!program_.close(s.screen)) {
                    throw StepFailed{"cannot close " + s.screen + ": " + whyNoClose(s.screen)};
                }
                break;
            case V::Wait:
                // advance receives the step's number. Waiting after the end is treated as a
                // scenario error rather than a no-op.
                if (program_.ended()) throw StepFailed{"cannot wait: the program has ended"};
                program_.advance(s.number);
                break;
            // Only queues the answer on the platform. It must come before the step whose message
            // box is meant to take it.
            case V::Answer: platform_.queueAnswer(static_cast<int>(s.number)); break;
            case V::Set:
                // The write runs inside runCode like handler code, so it loads screens and raises
                // events as a handler's write would. A false result means the program had already
                // ended.
                if (!program_.runCode([&] { writeTarget(program_, s.target, s.value); })) {
                    throw StepFailed{"cannot set: the program has ended"};
                }
                break;
            case V::Show:
            case V::Hide:
            case V::Unload: {
                // screen() creates the instance if needed, so Show can load a screen that was
                // never referred to before.
                Screen& screen = program_.screen(s.screen);
                const bool done = program_.runCode([&] {
                    if (s.verb == V::Show) screen.Show();
                    if (s.verb == V::Hide) screen.Hide();
                    if (s.verb == V::Unload) screen.Unload();
                });
                if (!done) throw StepFailed{"cannot " + s.source + ": the program has ended"};
                break;
            }
            case V::ExpectValue: expectValue(s); break;
            case V::ExpectScreen: expectScreen(s); break;
            case V::ExpectMsgBox: expectMsgBox(s); break;
            case V::ExpectNoMsgBox: expectNoMsgBox(); break;
            case V::ExpectPopup: expectPopup(s); break;
            case V::ExpectNoPopup: expectNoPopup(); break;
            case V::ExpectShell: expectShell(s); break;
            case V::ExpectNoShell: expectNoShell(); break;
            case V::ExpectFocus: expectFocus(s); break;
            case V::ExpectEnded:
                // These two checks are the only way to assert on the end itself. The ProgramEnded
                // caught in run is never a failure on its own.
                if (!program_.ended())
                    throw StepFailed{"expected the program to have ended, actual running"};
                break;
            case V::ExpectRunning:
                if (program_.ended())
                    throw StepFailed{"expected the program running, actual ended"};
                break;
        }
    }

    // Records the message boxes, popups and shell calls that the checks read. It must be declared
    // before program_, which is constructed from it.
    exam::HeadlessPlatform platform_;
    Program program_;
    std::ostream* trace_;
    // Starts as the catalog's screen and may be replaced by a leading Start step in run.
    std::string startScreen_;
    // Index of the first message box not yet used by a check. The popup and shell cursors below
    // work the same way.
    std::size_t nextBox_ = 0;
    std::size_t nextPopup_ = 0;
    std::size_t nextShell_ = 0;
};

}  // namespace

// A fresh Executor per script means each scenario starts from a newly registered program with
// empty records.
Outcome runScript(const Script& script, const Catalog& catalog, std::ostream* trace) {
    Executor executor(catalog, trace);
    return executor.run(script);
}

}  // namespace scenario
