#pragma once
// A control as it stands while its screen is loaded: created from its design
// at every load and discarded at unload.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exam/shared/design.h"

namespace exam {

// A property value as the generic layer (front end, scenario runner, random
// tester) sees it.
using PropValue = std::variant<bool, std::int64_t, double, std::string>;

std::string describe(const PropValue& v);
// Equality across the numeric kinds (a font size of 10 equals 10.0).
bool sameValue(const PropValue& a, const PropValue& b);

// The properties a change notice can name.
enum class Prop {
    Caption,  // caption or text
    BackColor,
    ForeColor,
    Enabled,
    Visible,
    Alignment,
    Font,
    Value,
    List,  // items or selection of a list or combo box
    Geometry,
    Locked,
};

// A text box holds at most this many characters, as the platform's own text
// box did; longer typed, pasted or written text is cut there.
inline constexpr std::size_t TextBoxLimit = 65535;

// `text` cut after TextBoxLimit characters (UTF-8 code points).
std::string_view limitTextBoxText(std::string_view text);

struct Control {
    const ControlDesign* design = nullptr;

    std::string text;  // caption, or the text of a text or combo box
    Color backColor = 0;
    Color foreColor = 0;
    FontSpec font;
    Align alignment = Align::Left;
    bool enabled = true;
    bool visible = true;
    bool locked = false;
    int left = 0, top = 0, width = 0, height = 0;
    bool optionValue = false;  // option buttons
    int checkValue = 0;        // check boxes: 0 unchecked, 1 checked, 2 greyed
    std::vector<std::string> items;
    int listIndex = -1;
    // Timers: when the next tick is due, in clock milliseconds.
    std::int64_t nextDue = 0;

    ControlKind kind() const { return design->kind; }
    const std::string& name() const { return design->name; }
    int index() const { return design->index; }
    // "Label3" or "Option1(1)".
    std::string key() const;
    bool canTakeFocus() const;
};

// "Name" or "Name(index)".
std::string controlKey(std::string_view name, int index);

}  // namespace exam
