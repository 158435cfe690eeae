// The operations handlers use on controls. Every one loads the screen first
// when it is not loaded, then takes place.
#include <stdexcept>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

Control& ControlRef::resolve() const { return screen_->mutableControl(key_); }

std::string ControlRef::caption() const {
    const Control& c = resolve();
    if (c.kind() == ControlKind::ListBox) {
        return c.listIndex >= 0 && c.listIndex < static_cast<int>(c.items.size())
                   ? c.items[c.listIndex]
                   : std::string();
    }
    return c.text;
}

void ControlRef::setCaption(std::string_view value) {
    Control& c = resolve();
    c.text = std::string(c.kind() == ControlKind::TextBox ? limitTextBoxText(value) : value);
    screen_->notifyChange(c, Prop::Caption);
}

Color ControlRef::backColor() const { return resolve().backColor; }

void ControlRef::setBackColor(Color color) {
    Control& c = resolve();
    c.backColor = color;
    screen_->notifyChange(c, Prop::BackColor);
}

Color ControlRef::foreColor() const { return resolve().foreColor; }

void ControlRef::setForeColor(Color color) {
    Control& c = resolve();
    c.foreColor = color;
    screen_->notifyChange(c, Prop::ForeColor);
}

void ControlRef::setAlignment(Align a) {
    Control& c = resolve();
    c.alignment = a;
    screen_->notifyChange(c, Prop::Alignment);
}

bool ControlRef::visible() const { return resolve().visible; }

void ControlRef::setVisible(bool v) {
    Control& c = resolve();
    c.visible = v;
    screen_->notifyChange(c, Prop::Visible);
}

bool ControlRef::enabled() const { return resolve().enabled; }

void ControlRef::setEnabled(bool v) {
    Control& c = resolve();
    const bool wasEnabled = c.enabled;
    c.enabled = v;
    if (c.kind() == ControlKind::Timer && v && !wasEnabled && c.design->interval > 0) {
        c.nextDue = screen_->program().now() + c.design->interval;
    }
    screen_->notifyChange(c, Prop::Enabled);
}

void ControlRef::setFontSize(double points) {
    Control& c = resolve();
    c.font.size = points;
    screen_->notifyChange(c, Prop::Font);
}

void ControlRef::setFontName(std::string_view face) {
    Control& c = resolve();
    c.font.face = std::string(face);
    screen_->notifyChange(c, Prop::Font);
}

bool ControlRef::value() const {
    const Control& c = resolve();
    return c.kind() == ControlKind::CheckBox ? c.checkValue != 0 : c.optionValue;
}

void ControlRef::setValue(bool selected) {
    Control& c = resolve();
    if (c.kind() == ControlKind::CheckBox) {
        setCheckValue(selected ? 1 : 0);
        return;
    }
    if (!selected) {
        if (c.optionValue) {
            c.optionValue = false;
            screen_->notifyChange(c, Prop::Value);
        }
        return;
    }
    screen_->selectOption(c);
    screen_->raise(c, EventKind::Click, {});
}

int ControlRef::checkValue() const { return resolve().checkValue; }

void ControlRef::setCheckValue(int v) {
    Control& c = resolve();
    if (v < 0 || v > 2) return;  // outside what a check box can hold
    const bool changed = c.checkValue != v;
    c.checkValue = v;
    screen_->notifyChange(c, Prop::Value);
    // A check box raises its Click whenever code changes its value.
    if (changed) screen_->raise(c, EventKind::Click, {});
}

void ControlRef::addItem(std::string_view item) {
    Control& c = resolve();
    c.items.emplace_back(item);
    screen_->notifyChange(c, Prop::List);
}

void ControlRef::clear() {
    Control& c = resolve();
    c.items.clear();
    c.listIndex = -1;
    screen_->notifyChange(c, Prop::List);
}

int ControlRef::listIndex() const { return resolve().listIndex; }

void ControlRef::setListIndex(int i) {
    if (moveListIndex(i)) screen_->raise(resolve(), EventKind::Click, {});
}

void ControlRef::setListIndexQuietly(int i) { moveListIndex(i); }

bool ControlRef::moveListIndex(int i) {
    Control& c = resolve();
    if (i < -1 || i >= static_cast<int>(c.items.size())) return false;  // no such item
    c.listIndex = i;
    if (c.kind() == ControlKind::ComboBox && i >= 0) c.text = c.items[i];
    screen_->notifyChange(c, Prop::List);
    if (c.kind() == ControlKind::ComboBox) screen_->notifyChange(c, Prop::Caption);
    return true;
}

int ControlRef::listCount() const { return static_cast<int>(resolve().items.size()); }

std::string ControlRef::listItem(int i) const {
    const Control& c = resolve();
    return i >= 0 && i < static_cast<int>(c.items.size()) ? c.items[i] : std::string();
}

void ControlRef::setFocus() {
    Control& c = resolve();
    // The focus can only go to a control that can take it; anything else is
    // left as it is rather than failing.
    if (!c.canTakeFocus() || !screen_->usable(c)) return;
    screen_->noteFocus(key_);
}

}  // namespace exam
