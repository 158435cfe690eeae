#include "exam/shared/control.h"

#include <cmath>
#include <sstream>

namespace exam {

std::string_view limitTextBoxText(std::string_view text) {
    if (text.size() <= TextBoxLimit) return text;  // bytes bound the characters
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation
        if (characters++ == TextBoxLimit) return text.substr(0, i);
    }
    return text;
}

std::string controlKey(std::string_view name, int index) {
    std::string key(name);
    if (index >= 0) {
        key += '(';
        key += std::to_string(index);
        key += ')';
    }
    return key;
}

std::string Control::key() const { return controlKey(design->name, design->index); }

bool Control::canTakeFocus() const {
    switch (design->kind) {
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox: return enabled && visible;
        default: return false;
    }
}

std::string describe(const PropValue& v) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            std::ostringstream out;
            out << d;
            return out.str();
        }
        std::string operator()(const std::string& s) const {
            std::string out = "\"";
            for (char c : s) {
                switch (c) {
                    case '\r': out += "\\r"; break;
                    case '\n': out += "\\n"; break;
                    case '\t': out += "\\t"; break;
                    case '"': out += "\\\""; break;
                    case '\\': out += "\\\\"; break;
                    default: out += c;
                }
            }
            return out + "\"";
        }
    };
    return std::visit(Visitor{}, v);
}

namespace {
std::optional<double> numeric(const PropValue& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}
}  // namespace

bool sameValue(const PropValue& a, const PropValue& b) {
    auto na = numeric(a);
    auto nb = numeric(b);
    if (na && nb) return std::fabs(*na - *nb) < 1e-9;
    return a == b;
}

}  // namespace exam
