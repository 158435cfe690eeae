/*
 * Reads and writes scenario targets on a running exam::Program. A target is one of three things: a
 * field of the shared Module1 data, a screen's own Caption, Left or Top, or a property of one
 * control on a screen. readTarget and writeTarget branch on Target::Kind; data goes through
 * readData and writeData, and control properties go through readControlProperty and writeControl.
 * Values travel as the Literal variant, and integerOf, textOf and truthOf check its kind and
 * range. On a mismatch they throw StepFailed, with a message built from the target's text. Reads
 * need the screen to exist already and be loaded, while writes get the screen through
 * program.screen.
 */
#include "property_access.h"

#include <limits>

namespace scenario {

namespace {

using exam::Control;
using exam::ControlKind;
using exam::QuestionSlot;

// Matches the column name exactly and returns the matching string member of the slot; any other
// name gives nullptr.
std::string* questionField(QuestionSlot& q, const std::string& field) {
    if (field == "QuestionText") return &q.questionText;
    if (field == "OptionA") return &q.optionA;
    if (field == "OptionB") return &q.optionB;
    if (field == "OptionC") return &q.optionC;
    if (field == "OptionD") return &q.optionD;
    if (field == "RightAnswer") return &q.rightAnswer;
    if (field == "AnalysisText") return &q.analysisText;
    return nullptr;
}

// Reuses the mutable lookup by casting away const; the returned pointer is to const, so the slot
// is not changed through it.
const std::string* questionField(const QuestionSlot& q, const std::string& field) {
    return questionField(const_cast<QuestionSlot&>(q), field);
}

// An unset questionNo reads as Empty. Numeric fields widen to int64, so checks always compare one
// integer kind. t.slot indexes the tables directly.
Literal readData(const exam::Module1& data, const Target& t) {
    switch (t.data) {
        case DataKind::QuestionNo:
            if (!data.questionNo) return Empty{};
            return static_cast<std::int64_t>(*data.questionNo);
        case DataKind::ExamScores: return static_cast<std::int64_t>(data.examScores[t.slot]);
        case DataKind::PassageTable: return data.passageTable[t.slot];
        case DataKind::QuestionTable: return *questionField(data.questionTable[t.slot], t.field);
    }
    // Reached only when t.data holds a value outside the listed enumerators.
    return Empty{};
}

// Anything that is not bool, string or Empty, such as an int64 or a double, is reported as a
// number.
std::string kindOf(const Literal& v) {
    if (std::holds_alternative<bool>(v)) return "true or false";
    if (std::holds_alternative<std::string>(v)) return "a text";
    if (std::holds_alternative<Empty>(v)) return "empty";
    return "a number";
}

// Example: target text "Label1.Enabled" given 3 throws "Label1.Enabled takes true or false, not a
// number " followed by describeLiteral(3).
[[noreturn]] void wrongKind(const Target& t, const char* wanted, const Literal& v) {
    throw StepFailed{t.text + " takes " + wanted + ", not " + kindOf(v) + " " + describeLiteral(v)};
}

// Only the int64 alternative is accepted, so 2.0 fails as the wrong kind rather than being
// truncated. Bounds are inclusive: with min 0 and max 2, the value 3 fails with "takes 0 to 2, not
// 3".
std::int64_t integerOf(const Target& t, const Literal& v, std::int64_t min, std::int64_t max) {
    const auto* i = std::get_if<std::int64_t>(&v);
    if (!i) wrongKind(t, "an integer", v);
    if (*i < min || *i > max) {
        throw StepFailed{t.text + " takes " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not " + std::to_string(*i)};
    }
    return *i;
}

// The returned reference points into v, so it lives only as long as that Literal.
const std::string& textOf(const Target& t, const Literal& v) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s) wrongKind(t, "a text", v);
    return *s;
}

bool truthOf(const Target& t, const Literal& v) {
    const auto* b = std::get_if<bool>(&v);
    if (!b) wrongKind(t, "true or false", v);
    return *b;
}

void writeData(exam::Module1& data, const Target& t, const Literal& v) {
    // The value is checked against the int16 range of -32768 to 32767 before narrowing, so 40000
    // fails instead of wrapping.
    constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    switch (t.data) {
        case DataKind::QuestionNo:
            // Writing Empty clears the number, matching readData, which reports an unset number as
            // Empty.
            if (std::holds_alternative<Empty>(v)) {
                data.questionNo.reset();
            } else {
                data.questionNo = static_cast<std::int16_t>(integerOf(t, v, lo, hi));
            }
            return;
        case DataKind::ExamScores:
            data.examScores[t.slot] = static_cast<std::int16_t>(integerOf(t, v, lo, hi));
            return;
        case DataKind::PassageTable: data.passageTable[t.slot] = textOf(t, v); return;
        case DataKind::QuestionTable:
            *questionField(data.questionTable[t.slot], t.field) = textOf(t, v);
            return;
    }
}

void writeControl(exam::Screen& screen, const Target& t, const Literal& v) {
    exam::ControlRef ref = screen.ctl(t.name.control, t.name.index);
    // Only the kind is read here, from the design: reading the control
    // itself would load the screen before the write does.
    ControlKind kind = ControlKind::Label;
    for (const auto& d : screen.design().controls) {
        // The loop does not stop early, so the last matching design entry decides the kind.
        if (d.name == t.name.control && d.index == t.name.index) kind = d.kind;
    }
    const std::string& p = t.property;
    if (p == "Caption" || p == "Text") {
        if (kind == ControlKind::ListBox) {
            throw StepFailed{t.text + ": the text of a list box is its chosen item; set ListIndex"};
        }
        ref.setCaption(textOf(t, v));
    } else if (p == "Value") {
        if (kind == ControlKind::CheckBox) {
            // A check box takes true or false, which become 1 and 0, or an integer from 0 to 2.
            if (std::holds_alternative<bool>(v)) {
                ref.setCheckValue(std::get<bool>(v) ? 1 : 0);
            } else {
                ref.setCheckValue(static_cast<int>(integerOf(t, v, 0, 2)));
            }
        } else if (kind == ControlKind::OptionButton) {
            ref.setValue(truthOf(t, v));
        } else {
            throw StepFailed{t.text + ": only option buttons and check boxes have a Value"};
        }
    } else if (p == "BackColor") {
        // Colours are taken as unsigned 32-bit values, from 0 to 0xFFFFFFFF.
        ref.setBackColor(integerOf(t, v, 0, 0xFFFFFFFFLL));
    } else if (p == "ForeColor") {
        ref.setForeColor(integerOf(t, v, 0, 0xFFFFFFFFLL));
    } else if (p == "Enabled") {
        ref.setEnabled(truthOf(t, v));
    } else if (p == "Visible") {
        ref.setVisible(truthOf(t, v));
    } else if (p == "Alignment") {
        ref.setAlignment(static_cast<exam::Align>(integerOf(t, v, 0, 2)));
    } else if (p == "FontSize") {
        // A double is passed on unchecked, while an integer font size must be from 1 to 2048.
        if (const auto* d = std::get_if<double>(&v)) {
            ref.setFontSize(*d);
        } else {
            ref.setFontSize(static_cast<double>(integerOf(t, v, 1, 2048)));
        }
    } else if (p == "ListIndex") {
        if (kind != ControlKind::ListBox && kind != ControlKind::ComboBox) {
            throw StepFailed{t.text + ": only list and combo boxes have a ListIndex"};
        }
        // -1 is allowed; readControlProperty treats a negative index as no chosen item.
        ref.setListIndex(static_cast<int>(integerOf(t, v, -1, 32767)));
    } else {
        throw StepFailed{t.text + ": " + p + " cannot be set from a scenario"};
    }
}

}  // namespace

// Reads from the live control object, matching property names exactly. A list box's Caption or
// Text is its chosen item, or an empty text when ListIndex is outside the list; with three items,
// both -1 and 5 give empty.
Literal readControlProperty(const Control& c, const std::string& p, int index,
                            const std::string& name) {
    const ControlKind kind = c.kind();
    if (p == "Caption" || p == "Text") {
        if (kind == ControlKind::ListBox) {
            const bool chosen = c.listIndex >= 0 && c.listIndex < static_cast<int>(c.items.size());
            return chosen ? c.items[c.listIndex] : std::string();
        }
        return c.text;
    }
    if (p == "Value") {
        if (kind == ControlKind::OptionButton) return c.optionValue;
        if (kind == ControlKind::CheckBox) return static_cast<std::int64_t>(c.checkValue);
        throw StepFailed{name + ": only option buttons and check boxes have a Value"};
    }
    if (p == "BackColor") return c.backColor;
    if (p == "ForeColor") return c.foreColor;
    if (p == "Enabled") return c.enabled;
    if (p == "Visible") return c.visible;
    // Locked, FontName, FontBold, ListCount, List, Left, Top, Width, Height and Interval can be
    // read here, but writeControl refuses them.
    if (p == "Locked") return c.locked;
    if (p == "Alignment") return static_cast<std::int64_t>(c.alignment);
    if (p == "FontSize") return c.font.size;
    if (p == "FontName") return c.font.face;
    if (p == "FontBold") return c.font.bold;
    if (p == "ListIndex") return static_cast<std::int64_t>(c.listIndex);
    if (p == "ListCount") return static_cast<std::int64_t>(c.items.size());
    if (p == "List") {
        // Example: index 3 on a three-item list throws "no item 3, the list has 3".
        if (index >= static_cast<int>(c.items.size())) {
            throw StepFailed{name + ": no item " + std::to_string(index) + ", the list has " +
                             std::to_string(c.items.size())};
        }
        return c.items[index];
    }
    if (p == "Left") return static_cast<std::int64_t>(c.left);
    if (p == "Top") return static_cast<std::int64_t>(c.top);
    if (p == "Width") return static_cast<std::int64_t>(c.width);
    if (p == "Height") return static_cast<std::int64_t>(c.height);
    // Interval is taken from the design entry the control points to, not from the control itself.
    if (p == "Interval") return static_cast<std::int64_t>(c.design->interval);
    throw StepFailed{name + ": unknown property " + p};
}

Literal readTarget(const exam::Program& program, const Target& t) {
    if (t.kind == Target::Kind::Data) return readData(program.data(), t);
    // existing is used instead of screen, and the screen must also be loaded, so a check never
    // creates or loads a screen.
    const exam::Screen* screen = program.existing(t.name.screen);
    if (!screen || !screen->loaded()) {
        throw StepFailed{"cannot read " + t.text + ": screen " + t.name.screen +
                         " is not loaded (a check never loads a screen)"};
    }
    if (t.kind == Target::Kind::ScreenProperty) {
        if (t.property == "Caption") return screen->currentCaption();
        if (t.property == "Left") return static_cast<std::int64_t>(screen->currentLeft());
        if (t.property == "Top") return static_cast<std::int64_t>(screen->currentTop());
        // Any screen property other than Caption, Left and Top reads as topmost, without checking
        // the name.
        return screen->topmost();
    }
    const Control* c = screen->find(t.name.control, t.name.index);
    if (!c) throw StepFailed{"screen " + t.name.screen + " has no control " + t.name.text()};
    return readControlProperty(*c, t.property, t.propertyIndex, t.text);
}

void writeTarget(exam::Program& program, const Target& t, const Literal& v) {
    if (t.kind == Target::Kind::Data) {
        writeData(program.data(), t, v);
        return;
    }
    // Unlike readTarget, a write goes through program.screen rather than existing.
    exam::Screen& screen = program.screen(t.name.screen);
    if (t.kind == Target::Kind::ScreenProperty) {
        if (t.property == "Caption") {
            screen.setCaption(textOf(t, v));
        } else if (t.property == "Left") {
            // Left and Top are limited to plus or minus 1,000,000 before narrowing to int.
            screen.setLeft(static_cast<int>(integerOf(t, v, -1000000, 1000000)));
        } else if (t.property == "Top") {
            screen.setTop(static_cast<int>(integerOf(t, v, -1000000, 1000000)));
        } else {
            throw StepFailed{t.text + ": " + t.property + " cannot be set from a scenario"};
        }
        return;
    }
    writeControl(screen, t, v);
}

}  // namespace scenario
