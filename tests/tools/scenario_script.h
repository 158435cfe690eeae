#pragma once
// A scenario file read into steps. Parsing checks the shape of every line
// (verbs, names, properties, values); whether a screen or control of that
// name exists is checked against the program before the first step runs.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scenario {

// A literal of a step: "text", an integer, a decimal number, true/false, or
// the word `empty` (QuestionNo before anything was stored into it).
struct Empty {
    bool operator==(const Empty&) const = default;
};
using Literal = std::variant<bool, std::int64_t, double, std::string, Empty>;
std::string describeLiteral(const Literal& v);

// Form21.Option1(1) -> screen "Form21", control "Option1", index 1.
struct ControlName {
    std::string screen;
    std::string control;
    int index = -1;
    std::string text() const;
};

enum class DataKind { QuestionNo, ExamScores, QuestionTable, PassageTable };

// Where a check reads or a `set` writes.
struct Target {
    enum class Kind { Data, ScreenProperty, ControlProperty } kind = Kind::Data;
    // Data.
    DataKind data = DataKind::QuestionNo;
    int slot = 0;
    std::string field;  // QuestionTable only
    // Screen and control properties.
    ControlName name;  // control empty for a screen property
    std::string property;
    int propertyIndex = -1;  // List(i)
    std::string text;        // as written in the file
};

enum class Compare { Equal, NotEqual, Starts, Contains, NotContains, Length };

struct Step {
    enum class Verb {
        Start,
        Click,
        Pick,
        Type,
        RightClick,
        MouseDown,
        Focus,
        Tab,
        Close,
        Wait,
        Answer,
        Set,
        Show,
        Hide,
        Unload,
        ExpectValue,
        ExpectScreen,
        ExpectMsgBox,
        ExpectNoMsgBox,
        ExpectPopup,
        ExpectNoPopup,
        ExpectShell,
        ExpectNoShell,
        ExpectFocus,
        ExpectEnded,
        ExpectRunning,
    };
    Verb verb = Verb::Click;
    int line = 0;
    std::string file;    // the file the line comes from (empty: the text given)
    std::string source;  // the line as written, for messages

    ControlName control;      // click, pick, type, rightclick, mousedown, focus
    std::string screen;       // start, tab, close, expect SCREEN state
    std::string text;         // pick, type, msgbox prompt, popup item, shell target
    std::int64_t number = 0;  // wait, answer, mousedown button, msgbox flags, shell show
    bool hasNumber = false;
    Target target;  // set, expect value
    Compare compare = Compare::Equal;
    Literal value;
    std::string state;  // visible, hidden, unloaded, loaded
    // expect msgbox: title given / empty / none.
    enum class Title { Unchecked, Given, Empty, None } title = Title::Unchecked;
    std::string titleText;
    // expect shell: owner unchecked, none or a screen.
    std::optional<std::string> owner;
};

struct ParseError {
    int line = 0;
    std::string file;
    std::string message;
};

struct Script {
    std::vector<Step> steps;
    std::optional<ParseError> error;  // the first malformed line, if any
};

// Parses a script given as text; `include` paths are relative to `folder`.
Script parseScript(const std::string& text, const std::string& folder = ".");
// Reads and parses a file; the steps of `include FILE` (a path relative to
// the including file) stand in place of that line, and each step remembers
// the file it comes from. `start SCREEN` may only be the first step.
Script parseScriptFile(const std::string& path);

// The properties a check can read (for messages and the README).
bool isControlProperty(const std::string& name);
bool isScreenProperty(const std::string& name);

}  // namespace scenario
