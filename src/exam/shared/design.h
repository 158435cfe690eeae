#pragma once
// Designs: what a screen and each of its controls look like right after a
// load. Screens describe themselves with tables built from these values; the
// screen layer creates the controls from them on every load.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace exam {

// 0x00BBGGRR; a value with the top bit set (0x800000nn) names a system colour.
using Color = std::int64_t;

namespace colors {
inline constexpr Color Red = 0x0000FF;
inline constexpr Color Blue = 0xFF0000;
inline constexpr Color Yellow = 0x00FFFF;
inline constexpr Color Pink = 0xFF80FF;
inline constexpr Color Green = 0x00FF00;
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
// System colours.
inline constexpr Color ButtonFace = 0x8000000F;
inline constexpr Color ButtonText = 0x80000012;
inline constexpr Color Highlight3D = 0x80000014;
inline constexpr Color WindowBackground = 0x80000005;
inline constexpr Color WindowText = 0x80000008;
}  // namespace colors

enum class ControlKind {
    Label,
    CommandButton,
    OptionButton,
    CheckBox,
    TextBox,
    ComboBox,
    ListBox,
    Frame,
    Line,
    Timer,
    Picture,
};

const char* kindName(ControlKind kind);

enum class Align { Left = 0, Right = 1, Center = 2 };

struct FontSpec {
    std::string face = "宋体";
    double size = 9;
    bool bold = false;
    bool underline = false;
};

// Font faces of the designs.
namespace faces {
inline constexpr const char* Song = "宋体";
inline constexpr const char* Kai = "楷体_GB2312";
inline constexpr const char* Hei = "黑体";
}  // namespace faces

// One control of a design. Built with the chainable setters below, e.g.
//   label("Label2").at(600, 5760, 5055, 495).back(0x80FF).font(faces::Kai, 10.5)
struct ControlDesign {
    std::string name;
    int index = -1;  // -1: not a member of a control array
    ControlKind kind = ControlKind::Label;
    std::string container;                         // frame name, empty for the window itself
    std::string caption;                           // caption, or text of text and combo boxes
    int left = 0, top = 0, width = 0, height = 0;  // twips; lines: x1, y1
    int x2 = 0, y2 = 0;                            // lines only
    std::optional<Color> backColor;
    std::optional<Color> foreColor;
    std::optional<FontSpec> fontSpec;  // none: the window's default font
    Align alignment = Align::Left;
    bool border = false;       // fixed single border
    bool graphical = false;    // command button drawn in its own background colour
    bool transparent = false;  // label without background
    bool multiLine = false;
    bool verticalScroll = false;
    bool locked = false;
    bool enabled = true;
    bool visible = true;
    bool value = false;              // option buttons: selected in the design
    bool linkPointer = false;        // shows the hand pointer of a link
    int tabIndex = -1;               // -1: after the explicit ones, in table order
    int interval = 0;                // timers, in milliseconds
    std::vector<std::string> items;  // design list items of list and combo boxes

    ControlDesign& idx(int i) {
        index = i;
        return *this;
    }
    ControlDesign& in(std::string frame) {
        container = std::move(frame);
        return *this;
    }
    ControlDesign& text(std::string t) {
        caption = std::move(t);
        return *this;
    }
    ControlDesign& at(int l, int t, int w, int h) {
        left = l;
        top = t;
        width = w;
        height = h;
        return *this;
    }
    ControlDesign& back(Color c) {
        backColor = c;
        return *this;
    }
    ControlDesign& fore(Color c) {
        foreColor = c;
        return *this;
    }
    ControlDesign& font(std::string face, double size, bool bold = false) {
        const bool underlined = fontSpec && fontSpec->underline;
        fontSpec = FontSpec{std::move(face), size, bold, underlined};
        return *this;
    }
    ControlDesign& underline() {
        if (!fontSpec) fontSpec.emplace();
        fontSpec->underline = true;
        return *this;
    }
    ControlDesign& center() {
        alignment = Align::Center;
        return *this;
    }
    ControlDesign& right() {
        alignment = Align::Right;
        return *this;
    }
    ControlDesign& bordered() {
        border = true;
        return *this;
    }
    ControlDesign& graphicalStyle() {
        graphical = true;
        return *this;
    }
    ControlDesign& clear() {
        transparent = true;
        return *this;
    }
    ControlDesign& multiLineText(bool scroll = true) {
        multiLine = true;
        verticalScroll = scroll;
        return *this;
    }
    ControlDesign& readOnly() {
        locked = true;
        return *this;
    }
    ControlDesign& disabled() {
        enabled = false;
        return *this;
    }
    ControlDesign& hidden() {
        visible = false;
        return *this;
    }
    ControlDesign& selected() {
        value = true;
        return *this;
    }
    ControlDesign& link() {
        linkPointer = true;
        return *this;
    }
    ControlDesign& tab(int i) {
        tabIndex = i;
        return *this;
    }
    ControlDesign& every(int ms) {
        interval = ms;
        return *this;
    }
    ControlDesign& to(int x, int y) {
        x2 = x;
        y2 = y;
        return *this;
    }
    ControlDesign& list(std::vector<std::string> v) {
        items = std::move(v);
        return *this;
    }
};

ControlDesign label(std::string name);
ControlDesign button(std::string name);
ControlDesign option(std::string name);
ControlDesign checkBox(std::string name);
ControlDesign textBox(std::string name);
ControlDesign comboBox(std::string name);
ControlDesign listBox(std::string name);
ControlDesign frame(std::string name);
ControlDesign timer(std::string name, int intervalMs, bool enabled = true);
ControlDesign picture(std::string name);
ControlDesign line(std::string name, int x1, int y1, int x2, int y2);
// Four lines drawing a rectangle, named prefix+first .. prefix+(first+3).
std::vector<ControlDesign> rectangle(const std::string& prefix, int first, int x1, int y1, int x2,
                                     int y2, const std::string& container = {});

struct MenuItemDesign {
    std::string name;
    std::string caption;
};

// A pop-up menu of a screen's design: never shown in a menu bar.
struct MenuDesign {
    std::string name;
    std::string caption;
    std::vector<MenuItemDesign> items;
};

enum class WindowBorder { FixedSingle, Sizable, None, FixedDialog };

struct ScreenDesign {
    std::string caption;
    int clientWidth = 4800;  // twips
    int clientHeight = 3600;
    Color backColor = colors::ButtonFace;
    std::string picture;  // name of a built-in background picture, or empty
    // The client area is the picture's own size wherever the picture is
    // built in; the size above stands for it elsewhere.
    bool sizedToPicture = false;
    WindowBorder border = WindowBorder::Sizable;
    bool maximized = false;
    bool minButton = true;
    bool maxButton = true;
    bool icon = true;  // the program's common window icon
    int left = -1;     // twips; -1: the platform's default position
    int top = -1;
    std::optional<FontSpec> font;  // default font of the controls
    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menus;

    // A window the learner can neither resize nor minimise nor maximise.
    ScreenDesign& fixedSize() {
        border = WindowBorder::FixedSingle;
        minButton = false;
        maxButton = false;
        return *this;
    }
    ScreenDesign& add(ControlDesign c) {
        controls.push_back(std::move(c));
        return *this;
    }
    ScreenDesign& add(std::vector<ControlDesign> cs) {
        for (auto& c : cs) controls.push_back(std::move(c));
        return *this;
    }
};

}  // namespace exam
