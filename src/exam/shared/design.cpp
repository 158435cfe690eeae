#include "exam/shared/design.h"

namespace exam {

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "Label";
        case ControlKind::CommandButton: return "CommandButton";
        case ControlKind::OptionButton: return "OptionButton";
        case ControlKind::CheckBox: return "CheckBox";
        case ControlKind::TextBox: return "TextBox";
        case ControlKind::ComboBox: return "ComboBox";
        case ControlKind::ListBox: return "ListBox";
        case ControlKind::Frame: return "Frame";
        case ControlKind::Line: return "Line";
        case ControlKind::Timer: return "Timer";
        case ControlKind::Picture: return "Picture";
    }
    return "?";
}

namespace {
ControlDesign make(std::string name, ControlKind kind) {
    ControlDesign d;
    d.name = std::move(name);
    d.kind = kind;
    return d;
}
}  // namespace

ControlDesign label(std::string name) { return make(std::move(name), ControlKind::Label); }
ControlDesign button(std::string name) { return make(std::move(name), ControlKind::CommandButton); }
ControlDesign option(std::string name) { return make(std::move(name), ControlKind::OptionButton); }
ControlDesign checkBox(std::string name) { return make(std::move(name), ControlKind::CheckBox); }
ControlDesign textBox(std::string name) { return make(std::move(name), ControlKind::TextBox); }
ControlDesign comboBox(std::string name) { return make(std::move(name), ControlKind::ComboBox); }
ControlDesign listBox(std::string name) { return make(std::move(name), ControlKind::ListBox); }
ControlDesign frame(std::string name) { return make(std::move(name), ControlKind::Frame); }
ControlDesign picture(std::string name) { return make(std::move(name), ControlKind::Picture); }

ControlDesign timer(std::string name, int intervalMs, bool enabled) {
    ControlDesign d = make(std::move(name), ControlKind::Timer);
    d.interval = intervalMs;
    d.enabled = enabled;
    return d;
}

ControlDesign line(std::string name, int x1, int y1, int x2, int y2) {
    ControlDesign d = make(std::move(name), ControlKind::Line);
    d.left = x1;
    d.top = y1;
    d.x2 = x2;
    d.y2 = y2;
    return d;
}

std::vector<ControlDesign> rectangle(const std::string& prefix, int first, int x1, int y1, int x2,
                                     int y2, const std::string& container) {
    std::vector<ControlDesign> lines{
        line(prefix + std::to_string(first), x1, y1, x2, y1),
        line(prefix + std::to_string(first + 1), x2, y1, x2, y2),
        line(prefix + std::to_string(first + 2), x1, y2, x2, y2),
        line(prefix + std::to_string(first + 3), x1, y1, x1, y2),
    };
    for (auto& l : lines) l.container = container;
    return lines;
}

}  // namespace exam
