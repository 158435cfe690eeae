/*
 * Runs one window: its design, the live controls it holds while loaded, and the event handlers
 * registered for it. The constructor maps each control key to its design slot and collects the
 * timer slots; controls are built from the design on every load and dropped on unload, so that map
 * stays valid across reloads. Nearly every window operation loads the screen first through
 * ensureLoaded, which runs Form_Load, and each change of state is reported to the program's
 * observers. Calls that block in the platform check again afterwards whether the program ended
 * while they waited.
 */
#include "exam/shared/screen.h"

#include <algorithm>
#include <stdexcept>

#include "exam/shared/program.h"

namespace exam {

namespace {

// Text, combo and list boxes take the window colours, every other kind the button colours, when
// the design gives none.
Color defaultBack(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox: return colors::WindowBackground;
        default: return colors::ButtonFace;
    }
}

Color defaultFore(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox: return colors::WindowText;
        default: return colors::ButtonText;
    }
}

}  // namespace

Screen::Screen(Program& program, std::string name, ScreenDesign design)
    : program_(&program), name_(std::move(name)), design_(std::move(design)) {
    // Each key maps to the control's position in the design, which is also its slot in controls_
    // once loaded; timerSlots_ follows design order, and that order breaks ties between timers.
    for (std::size_t i = 0; i < design_.controls.size(); ++i) {
        const auto& d = design_.controls[i];
        const std::string key = controlKey(d.name, d.index);
        if (!keyIndex_.emplace(key, i).second) {
            throw std::logic_error("screen " + name_ + " designs control " + key + " twice");
        }
        if (d.kind == ControlKind::Timer) timerSlots_.push_back(i);
    }
}

// ---------------------------------------------------------------- loading

void Screen::createControls() {
    controls_.clear();
    // controls_ gets one Control per design entry in design order, so keyIndex_ slot numbers index
    // it directly.
    controls_.reserve(design_.controls.size());
    for (const auto& d : design_.controls) controls_.push_back(makeControl(d));
    // Caption, position, focus and topmost go back to the design's values on each load, so nothing
    // set before an unload survives it.
    caption_ = design_.caption;
    left_ = design_.left;
    top_ = design_.top;
    focus_.clear();
    topmost_ = false;
}

Control Screen::makeControl(const ControlDesign& d) const {
    const FontSpec windowFont = design_.font.value_or(FontSpec{});
    Control c;
    // The control points into design_.controls, which the screen owns and never changes after
    // construction.
    c.design = &d;
    c.text = d.caption;
    c.backColor = d.backColor.value_or(defaultBack(d.kind));
    c.foreColor = d.foreColor.value_or(defaultFore(d.kind));
    // A control without its own font takes the window's font, or the default FontSpec when the
    // window has none.
    c.font = d.fontSpec.value_or(windowFont);
    c.alignment = d.alignment;
    c.enabled = d.enabled;
    c.visible = d.visible;
    c.locked = d.locked;
    c.left = d.left;
    c.top = d.top;
    c.width = d.width;
    c.height = d.height;
    c.optionValue = d.value;
    c.items = d.items;
    if (d.kind == ControlKind::Timer && d.enabled && d.interval > 0) {
        // A timer's first tick is one interval after the load, so a load at 500 with interval 250
        // gives a first tick at 750.
        c.nextDue = program_->now() + d.interval;
    }
    return c;
}

void Screen::ensureLoaded() {
    // Checking first makes every loading operation throw once End has run.
    program_->checkRunning();
    if (loaded_) return;
    createControls();
    // The screen is marked loaded before Form_Load, so operations on this screen inside Form_Load
    // do not load it again; Form_Load may still unload it, and callers check loaded_ afterwards.
    loaded_ = true;
    ++loadCount_;
    program_->notify([&](ScreenObserver& o) { o.screenLoaded(*this); });
    Form_Load();
}

// ---------------------------------------------------------------- screen operations

void Screen::Show() {
    ensureLoaded();
    if (!loaded_) return;  // its own load step unloaded it
    if (!visible_) {
        visible_ = true;
        program_->notify([&](ScreenObserver& o) { o.screenVisibilityChanged(*this); });
    } else {
        // Already visible: bring it to the front again.
        program_->notify([&](ScreenObserver& o) { o.screenVisibilityChanged(*this); });
    }
}

void Screen::Hide() {
    ensureLoaded();
    // Hide loads an unloaded screen but leaves it hidden.
    if (visible_) {
        visible_ = false;
        program_->notify([&](ScreenObserver& o) { o.screenVisibilityChanged(*this); });
    }
}

void Screen::Unload() {
    // Unload does not load a screen first; an unloaded screen is simply left as it is.
    program_->checkRunning();
    if (!loaded_) return;
    // Observers hear that the window is hidden before they hear it was unloaded.
    if (visible_) {
        visible_ = false;
        program_->notify([&](ScreenObserver& o) { o.screenVisibilityChanged(*this); });
    }
    loaded_ = false;
    program_->notify([&](ScreenObserver& o) { o.screenUnloaded(*this); });
    controls_.clear();
    focus_.clear();
    topmost_ = false;
}

void Screen::setCaption(std::string_view caption) {
    ensureLoaded();
    caption_ = std::string(caption);
    program_->notify([&](ScreenObserver& o) { o.screenChanged(*this); });
}

void Screen::setLeft(int twips) {
    ensureLoaded();
    left_ = twips;
    program_->notify([&](ScreenObserver& o) { o.screenChanged(*this); });
}

void Screen::setTop(int twips) {
    ensureLoaded();
    top_ = twips;
    program_->notify([&](ScreenObserver& o) { o.screenChanged(*this); });
}

std::int64_t Screen::hWnd() {
    ensureLoaded();
    // Stable while loaded, new after each reload, never 0.
    const auto& names = program_->screenNames();
    // The screen's place in registration order, combined with its load count, gives the value:
    // registered third and loaded five times gives 0x10000 + 0x2000 + 5. The count keeps only its
    // low 12 bits.
    const auto pos = std::find(names.begin(), names.end(), name_) - names.begin();
    return 0x10000 + pos * 0x1000 + (loadCount_ & 0xFFF);
}

void Screen::PopupMenu(std::string_view menuName) {
    ensureLoaded();
    for (const auto& m : design_.menus) {
        if (m.name == menuName) {
            program_->platform().popupMenu(*this, m);
            // The program may have ended while the menu was up, so the check runs again before
            // returning.
            program_->checkRunning();
            return;
        }
    }
    throw std::logic_error("screen " + name_ + " has no menu " + std::string(menuName));
}

ControlRef Screen::ctl(std::string_view name, int index) {
    std::string key = controlKey(name, index);
    // The key is checked against the design rather than the live controls, so this works on an
    // unloaded screen; ControlRef keeps the key, not a pointer.
    if (!keyIndex_.count(key)) {
        throw std::logic_error("screen " + name_ + " has no control " + key);
    }
    return ControlRef(*this, std::move(key));
}

Screen& Screen::form(std::string_view name) { return program_->screen(name); }
Module1& Screen::data() { return program_->data(); }

int Screen::MsgBox(const std::string& prompt, int flags) {
    program_->checkRunning();
    const int pressed = program_->platform().messageBox(prompt, flags, std::nullopt);
    // Timer ticks run while the modal box is open can end the program, and this check stops the
    // caller then.
    program_->checkRunning();
    return pressed;
}

int Screen::MsgBox(const std::string& prompt, int flags, const std::string& title) {
    program_->checkRunning();
    const int pressed = program_->platform().messageBox(prompt, flags, title);
    program_->checkRunning();
    return pressed;
}

void Screen::ShellOpen(const Screen* owner, const std::string& target, int showCommand) {
    program_->checkRunning();
    program_->platform().shellOpen(owner, target, showCommand);
}

void Screen::SetTopmost() {
    ensureLoaded();
    topmost_ = true;
    program_->platform().setTopmost(*this);
    program_->notify([&](ScreenObserver& o) { o.screenChanged(*this); });
}

void Screen::End() { program_->End(); }

// ---------------------------------------------------------------- generic reading

const Control* Screen::find(std::string_view key) const {
    // An unloaded screen has no controls to find.
    if (!loaded_) return nullptr;
    auto it = keyIndex_.find(std::string(key));
    return it == keyIndex_.end() ? nullptr : &controls_[it->second];
}

const Control* Screen::find(std::string_view name, int index) const {
    return find(controlKey(name, index));
}

Control& Screen::mutableControl(const std::string& key) {
    ensureLoaded();
    auto it = keyIndex_.find(key);
    if (it == keyIndex_.end()) throw std::logic_error("screen " + name_ + " has no control " + key);
    if (!loaded_) {
        // Its own load step unloaded the screen again: the access reads the
        // design's value and a write goes nowhere, as no control exists.
        detached_ = makeControl(design_.controls[it->second]);
        // detached_ is rebuilt on every such call, so writes made to it are lost.
        return detached_;
    }
    return controls_[it->second];
}

const Control* Screen::container(const Control& c) const {
    // The container is found by its key among the live controls; a top-level control, or any
    // control on an unloaded screen, has none.
    return c.design->container.empty() ? nullptr : find(c.design->container);
}

bool Screen::usable(const Control& c) const {
    // A frame inside itself would loop; designs never nest deeper than this.
    int depth = 0;
    // After 16 levels the chain is no longer followed and the control counts as usable.
    for (const Control* box = &c; box && depth < 16; box = container(*box), ++depth) {
        if (!box->visible || !box->enabled) return false;
    }
    return true;
}

bool Screen::hasHandler(std::string_view controlName, EventKind kind) const {
    return handlers_.count({std::string(controlName), kind}) > 0;
}

std::vector<std::pair<std::string, EventKind>> Screen::handledEvents() const {
    std::vector<std::pair<std::string, EventKind>> events;
    for (const auto& entry : handlers_) events.push_back(entry.first);
    return events;
}

std::vector<std::string> Screen::tabOrder() const {
    std::vector<const Control*> focusable;
    for (const auto& c : controls_) {
        if (c.canTakeFocus() && usable(c)) {
            focusable.push_back(&c);
        }
    }
    // Explicit tab indexes first, in their order; the rest in design order.
    std::stable_sort(focusable.begin(), focusable.end(), [](const Control* a, const Control* b) {
        // Controls without a tab index get 1 << 20 so they sort after the numbered ones, and the
        // stable sort keeps design order among equals: tab indexes 2, -1 and 0 give the third
        // control, then the first, then the second.
        const int ta = a->design->tabIndex < 0 ? 1 << 20 : a->design->tabIndex;
        const int tb = b->design->tabIndex < 0 ? 1 << 20 : b->design->tabIndex;
        return ta < tb;
    });
    std::vector<std::string> keys;
    for (const auto* c : focusable) keys.push_back(c->key());
    return keys;
}

// ---------------------------------------------------------------- events

void Screen::notifyChange(const Control& c, Prop p) {
    // Writes to the detached copy are not reported.
    if (&c == &detached_) return;
    program_->notify([&](ScreenObserver& o) { o.controlChanged(*this, c, p); });
}

void Screen::raise(const Control& c, EventKind kind, const EventArgs& args) {
    program_->checkRunning();
    if (&c == &detached_) return;
    // Handlers are looked up by control name, not key, so every element of a control array shares
    // one handler and tells them apart by the index filled in below.
    auto it = handlers_.find({c.name(), kind});
    if (it == handlers_.end()) return;
    program_->notify([&](ScreenObserver& o) { o.handlerRunning(*this, c, kind); });
    // Copy: the handler may unload this screen, which discards `c`.
    Handler handler = it->second;
    EventArgs withIndex = args;
    withIndex.index = c.index();
    handler(withIndex);
}

void Screen::noteFocus(const std::string& key) {
    // focus_ takes the key even when no such control exists, but observers are told only about a
    // control that does.
    focus_ = key;
    if (const Control* c = find(key)) {
        program_->notify([&](ScreenObserver& o) { o.focusChanged(*this, *c); });
    }
}

void Screen::on(std::string_view controlName, EventKind kind, Handler handler) {
    // A handler for a control the design lacks would never run: a misspelt
    // name must fail when the screen is made, not go silent.
    const bool designed =
        std::any_of(design_.controls.begin(), design_.controls.end(),
                    [&](const ControlDesign& d) { return d.name == controlName; }) ||
        std::any_of(design_.menus.begin(), design_.menus.end(), [&](const MenuDesign& m) {
            return std::any_of(m.items.begin(), m.items.end(),
                               [&](const MenuItemDesign& i) { return i.name == controlName; });
        });
    if (!designed) {
        throw std::logic_error("screen " + name_ + " has a handler for " +
                               std::string(controlName) + ", which its design does not have");
    }
    // A second registration for the same name and event replaces the first.
    handlers_[{std::string(controlName), kind}] = std::move(handler);
}

void Screen::onClick(std::string_view controlName, std::function<void()> handler) {
    on(controlName, EventKind::Click, [h = std::move(handler)](const EventArgs&) { h(); });
}

void Screen::onIndexedClick(std::string_view controlName, std::function<void(int)> handler) {
    on(controlName, EventKind::Click, [h = std::move(handler)](const EventArgs& a) { h(a.index); });
}

void Screen::selectOption(Control& c) {
    // Option buttons form a group by their container name, and those with no container all share
    // one group; each one cleared is reported before the newly selected button.
    const std::string container = c.design->container;
    for (auto& other : controls_) {
        if (&other != &c && other.kind() == ControlKind::OptionButton &&
            other.design->container == container && other.optionValue) {
            other.optionValue = false;
            notifyChange(other, Prop::Value);
        }
    }
    c.optionValue = true;
    notifyChange(c, Prop::Value);
}

}  // namespace exam
