/*
 * Turns scenario text into a Script of Step records, one per line. parseInto walks the lines,
 * skips blanks and # comments, and expands `include` lines recursively. Every other line goes to
 * parseLine, which splits it with tokenize; a LineParser cursor then consumes the tokens while
 * verb-specific code fills the Step, and target, controlName and screenName check the dotted
 * names. Any malformed input is thrown as a Failure and caught in parseInto, which records it as
 * the script's one error and stops reading, so steps parsed before the bad line stay in the
 * script. Only the shape of a line is checked here, not whether a named screen or control exists.
 */
#include "scenario_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "exam/shared/control.h"

namespace scenario {

namespace {

// Properties allowed after SCREEN.CONTROL; target() accepts a three-part name only if its last
// piece is one of these, compared case-sensitively.
constexpr std::array kControlProperties{
    "Caption",   "Text",     "Value",    "BackColor", "ForeColor", "Enabled",   "Visible",
    "Alignment", "FontSize", "FontName", "FontBold",  "ListIndex", "ListCount", "List",
    "Left",      "Top",      "Width",    "Height",    "Locked",    "Interval",
};
// The only properties a screen itself offers, checked by isScreenProperty for two-part names such
// as Form1.Caption.
constexpr std::array kScreenProperties{"Caption", "Left", "Top", "Topmost"};
// The only fields allowed after QuestionTable(n); any other field makes target() fail.
constexpr std::array kQuestionFields{"QuestionText", "OptionA",     "OptionB",     "OptionC",
                                     "OptionD",      "RightAnswer", "AnalysisText"};

template <std::size_t N>
bool among(const std::array<const char*, N>& names, const std::string& s) {
    // A linear, case-sensitive search: each entry is a C string compared through std::string's
    // operator== with a const char*.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; });
}

// String tokens hold their unescaped content without the quotes; operator tokens keep their own
// spelling so messages can quote them.
struct Token {
    enum class Kind { Word, String, Equals, NotEquals } kind = Kind::Word;
    std::string text;
};

// Thrown by every parsing helper and caught only in parseInto, which adds the line number and file
// and stores the message as the script's ParseError.
struct Failure {
    std::string message;
};

// Splits a line into words, quoted texts and the operators = and !=.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Spaces, tabs and a stray CR only separate tokens and never become part of one.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    text += d;
                    continue;
                }
                // A backslash as the last character has nothing to escape, so it fails here
                // instead of reading past the end.
                if (i >= line.size()) throw Failure{"a backslash ends the line inside a text"};
                switch (const char e = line[i++]) {
                    case 'r': text += '\r'; break;
                    case 'n': text += '\n'; break;
                    case 't': text += '\t'; break;
                    case '"': text += '"'; break;
                    case '\\': text += '\\'; break;
                    default: throw Failure{std::string("unknown escape \\") + e + " in a text"};
                }
            }
            // Reaching the end of the line without a closing quote makes the whole line fail.
            if (!closed) throw Failure{"a text is not closed with \""};
            out.push_back({Token::Kind::String, std::move(text)});
        } else if (c == '=') {
            out.push_back({Token::Kind::Equals, "="});
            ++i;
        } else if (c == '!' && i + 1 < line.size() && line[i + 1] == '=') {
            out.push_back({Token::Kind::NotEquals, "!="});
            i += 2;
        } else {
            // A word stops at whitespace, a quote, = or != but not at dots or parentheses, so
            // Form1.Option1(1).Caption is one word and a=b becomes Word, Equals, Word. Any
            // character that reaches this branch is taken by the loop, so a word is never empty.
            std::string word;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"' && line[i] != '=' &&
                   !(line[i] == '!' && i + 1 < line.size() && line[i + 1] == '=')) {
                word += line[i++];
            }
            out.push_back({Token::Kind::Word, std::move(word)});
        }
    }
    return out;
}

// Accepts an optional sign and an optional 0x/0X prefix, then requires std::from_chars to consume
// every remaining character. For example, "-0x1F" sets negative, skips the prefix, parses 31 in
// base 16 and returns -31, while "12a" returns nullopt because a character is left over.
std::optional<std::int64_t> parseInteger(const std::string& s) {
    if (s.empty()) return std::nullopt;
    std::size_t pos = 0;
    bool negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        pos = 1;
    }
    int base = 10;
    // The prefix counts only when at least one character follows it; "0x" alone stays base 10,
    // parses just the 0 and is rejected because the x is left over.
    if (s.size() > pos + 2 && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    std::int64_t v = 0;
    const char* first = s.data() + pos;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, v, base);
    // A bare sign leaves an empty range, which is rejected here.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return negative ? -v : v;
}

// Only a text containing a dot counts as a decimal, so literal() reads 5 as an integer and 5.0 as
// a double. strtod must consume the whole text, so 1.5x fails, and 1e3 fails because it has no
// dot.
std::optional<double> parseDecimal(const std::string& s) {
    if (s.empty() || s.find('.') == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// A forward-only cursor over one line's tokens. Each reader consumes exactly one token on success;
// otherwise it throws a Failure naming what was expected and what was found, so callers can chain
// reads without checks. end() is called last to reject leftovers.
class LineParser {
 public:
    explicit LineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool done() const { return pos_ >= tokens_.size(); }

    // Returns null at the end of the line, so callers can test it before calling nextKind.
    const Token* peek() const { return done() ? nullptr : &tokens_[pos_]; }

    // `what` describes the expected token in the message, e.g. "expected a screen name, found the
    // end of the line".
    std::string word(const char* what) {
        if (done() || tokens_[pos_].kind != Token::Kind::Word) {
            throw Failure{std::string("expected ") + what + found()};
        }
        return tokens_[pos_++].text;
    }

    // Reads an optional keyword: it consumes the token only on an exact match and never throws, so
    // callers can try alternatives in turn.
    bool takeWord(const char* w) {
        if (!done() && tokens_[pos_].kind == Token::Kind::Word && tokens_[pos_].text == w) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::string string(const char* what) {
        if (done() || tokens_[pos_].kind != Token::Kind::String) {
            throw Failure{std::string("expected ") + what + " as a quoted text" + found()};
        }
        return tokens_[pos_++].text;
    }

    // The number must be a bare word; a quoted "5" fails in word() before any digit check.
    std::int64_t integer(const char* what) {
        const std::string w = word(what);
        auto v = parseInteger(w);
        if (!v) throw Failure{std::string("expected ") + what + " as an integer, found " + w};
        return *v;
    }

    // The order of the checks decides the type: a quoted token is always a string, then come the
    // keywords true, false and empty, then an integer, then a decimal. So a quoted "5" stays text,
    // 5 becomes std::int64_t 5, 5.0 becomes a double, and an operator token such as = is refused.
    Literal literal() {
        if (done()) throw Failure{"expected a value" + found()};
        const Token& t = tokens_[pos_++];
        if (t.kind == Token::Kind::String) return t.text;
        if (t.kind != Token::Kind::Word) throw Failure{"expected a value, found " + t.text};
        if (t.text == "true") return true;
        if (t.text == "false") return false;
        if (t.text == "empty") return Empty{};
        if (auto i = parseInteger(t.text)) return *i;
        if (auto d = parseDecimal(t.text)) return *d;
        throw Failure{"expected a value (\"text\", a number, true, false), found " + t.text};
    }

    // Precondition: not done(). Every caller checks done() or peek() first.
    Token::Kind nextKind() const { return tokens_[pos_].kind; }
    void skip() { ++pos_; }

    // Rejects anything left after a complete step, such as the 200 in `wait 100 200`.
    void end() {
        if (!done())
            throw Failure{"unexpected " + describe(tokens_[pos_]) + " at the end of the step"};
    }

 private:
    // A string is shown back in quotes, so a message tells the word true apart from the text
    // "true".
    static std::string describe(const Token& t) {
        return t.kind == Token::Kind::String ? "\"" + t.text + "\"" : t.text;
    }
    std::string found() const {
        return done() ? ", found the end of the line" : ", found " + describe(tokens_[pos_]);
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

bool isIdentifier(const std::string& s) {
    // Requires a letter or underscore first, then letters, digits or underscores; the unsigned
    // char casts keep std::isalpha and std::isalnum defined for bytes above 127.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// "Option1(1)" -> {"Option1", 1}; "Label3" -> {"Label3", -1}.
std::pair<std::string, int> segment(const std::string& s, const std::string& whole) {
    // Only the last character may close the parenthesis, and the text between the parentheses goes
    // through parseInteger. So Option1() and Option1(x) fail, and the index must lie in 0..32767.
    const auto open = s.find('(');
    if (open == std::string::npos) {
        if (!isIdentifier(s)) throw Failure{"malformed name " + whole};
        return {s, -1};
    }
    if (s.back() != ')') throw Failure{"malformed name " + whole};
    const std::string base = s.substr(0, open);
    // For Option1(12), open is 7 and the size is 11, so the substring starts at 8 and is 11 - 7 -
    // 2 = 2 characters long, giving 12.
    const auto idx = parseInteger(s.substr(open + 1, s.size() - open - 2));
    if (!isIdentifier(base) || !idx || *idx < 0 || *idx > 32767) {
        throw Failure{"malformed name " + whole};
    }
    return {base, static_cast<int>(*idx)};
}

// Splits at every dot. For the last piece dot is npos, and substr clamps that oversized length to
// the rest of the text. An empty piece, as in Form1..Text, fails in segment(), so the result
// always has at least one entry.
std::vector<std::pair<std::string, int>> segments(const std::string& text) {
    std::vector<std::pair<std::string, int>> out;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        out.push_back(segment(text.substr(start, dot - start), text));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}

// Requires exactly one piece with no index: Form21 passes, while Form21(1) and Form21.Label1 fail.
std::string screenName(const std::string& text) {
    auto segs = segments(text);
    if (segs.size() != 1 || segs[0].second >= 0) {
        throw Failure{"expected a screen name such as Form21, found " + text};
    }
    return segs[0].first;
}

// Requires two pieces, and only the control may carry an index; that index becomes
// ControlName::index, which is -1 when there is none.
ControlName controlName(const std::string& text) {
    auto segs = segments(text);
    if (segs.size() != 2 || segs[0].second >= 0) {
        throw Failure{
            "expected a control name such as Form21.Command4 or Form21.Option1(1), found " + text};
    }
    return {segs[0].first, segs[1].first, segs[1].second};
}

// Program data names are matched first, by their leading piece. Anything else is a screen property
// when it has two pieces or a control property when it has three. Data targets leave kind at its
// default, Data.
Target target(const std::string& text) {
    Target t;
    t.text = text;
    auto segs = segments(text);
    const auto& [first, firstIndex] = segs[0];
    // The leading piece must carry an index in 0..max: ExamScores(3) gives slot 3, while
    // ExamScores and ExamScores(11) fail.
    auto dataSlot = [&](int max) {
        if (firstIndex < 0 || firstIndex > max) {
            throw Failure{first + " needs a slot 0 to " + std::to_string(max) + ", as in " + first +
                          "(1)"};
        }
        return firstIndex;
    };
    if (first == "QuestionNo") {
        if (segs.size() != 1 || firstIndex >= 0) throw Failure{"malformed name " + text};
        t.data = DataKind::QuestionNo;
        return t;
    }
    if (first == "ExamScores" || first == "PassageTable") {
        if (segs.size() != 1) throw Failure{"malformed name " + text};
        t.data = first == "ExamScores" ? DataKind::ExamScores : DataKind::PassageTable;
        t.slot = dataSlot(10);
        return t;
    }
    if (first == "QuestionTable") {
        t.data = DataKind::QuestionTable;
        t.slot = dataSlot(80);
        // For example, QuestionTable(36).RightAnswer gives slot 36 and field RightAnswer; the
        // field itself may not carry an index.
        if (segs.size() != 2 || segs[1].second >= 0 || !among(kQuestionFields, segs[1].first)) {
            throw Failure{
                "QuestionTable(n) needs one of the fields QuestionText, OptionA to OptionD, "
                "RightAnswer, AnalysisText, as in QuestionTable(36).RightAnswer"};
        }
        t.field = segs[1].first;
        return t;
    }
    // From here on, the screen part must be a bare name.
    if (firstIndex >= 0) throw Failure{"malformed name " + text};
    if (segs.size() == 2) {
        t.kind = Target::Kind::ScreenProperty;
        t.name.screen = first;
        t.property = segs[1].first;
        if (segs[1].second >= 0 || !isScreenProperty(t.property)) {
            throw Failure{"unknown screen property " + segs[1].first +
                          " (a screen has Caption, Left, Top, Topmost)"};
        }
        return t;
    }
    if (segs.size() == 3) {
        t.kind = Target::Kind::ControlProperty;
        // A control array index such as the 1 in Option1(1) is kept in name.index.
        t.name = {first, segs[1].first, segs[1].second};
        t.property = segs[2].first;
        t.propertyIndex = segs[2].second;
        if (!isControlProperty(t.property)) throw Failure{"unknown property " + t.property};
        // List must have an item index and every other property must have none: List(0) and
        // Caption pass, while List and Caption(1) fail.
        if ((t.property == "List") != (t.propertyIndex >= 0)) {
            throw Failure{t.property == "List" ? "List needs an item number, as in List(0)"
                                               : "malformed property " + t.property};
        }
        return t;
    }
    throw Failure{"expected SCREEN.PROPERTY, SCREEN.CONTROL.PROPERTY or program data, found " +
                  text};
}

// The keywords after expect are tried in a fixed order before any name, so no, msgbox, popup,
// shell, focus, ended and running are never read as screen names. Each branch sets the verb and
// the Step fields that check uses; parseLine calls end() afterwards.
void parseExpect(LineParser& p, Step& s) {
    using V = Step::Verb;
    if (p.takeWord("no")) {
        const std::string what = p.word("msgbox, popup or shell after `expect no`");
        if (what == "msgbox")
            s.verb = V::ExpectNoMsgBox;
        else if (what == "popup")
            s.verb = V::ExpectNoPopup;
        else if (what == "shell")
            s.verb = V::ExpectNoShell;
        else
            throw Failure{"unknown check `expect no " + what + "`"};
        return;
    }
    if (p.takeWord("msgbox")) {
        s.verb = V::ExpectMsgBox;
        s.text = p.string("the prompt");
        // Options may come in any order, and a repeated option overwrites the earlier one.
        // hasNumber records that flags were given, since 0 is itself a valid value.
        while (!p.done()) {
            if (p.takeWord("flags")) {
                s.number = p.integer("the flags");
                s.hasNumber = true;
            } else if (p.takeWord("title")) {
                // `title empty` and `title none` are separate checks, recorded as Title::Empty and
                // Title::None; without a title option the title stays Unchecked.
                if (p.takeWord("empty")) {
                    s.title = Step::Title::Empty;
                } else if (p.takeWord("none")) {
                    s.title = Step::Title::None;
                } else {
                    s.title = Step::Title::Given;
                    s.titleText = p.string("the title, `empty` or `none`");
                }
            } else {
                throw Failure{"expected `flags N` or `title ...` after the prompt"};
            }
        }
        return;
    }
    if (p.takeWord("popup")) {
        s.verb = V::ExpectPopup;
        s.text = p.string("the first item of the menu");
        return;
    }
    if (p.takeWord("shell")) {
        s.verb = V::ExpectShell;
        // A quoted target is taken as given; an unquoted one must be web or mail.
        if (p.peek() && p.nextKind() == Token::Kind::String) {
            s.text = p.string("the target");
        } else {
            s.text = p.word("web, mail or a quoted target");
            if (s.text != "web" && s.text != "mail") {
                throw Failure{"expected web, mail or a quoted target, found " + s.text};
            }
        }
        while (!p.done()) {
            if (p.takeWord("show")) {
                s.number = p.integer("the show command");
                s.hasNumber = true;
            } else if (p.takeWord("owner")) {
                const std::string o = p.word("none or a screen name");
                // `owner none` stores an empty string. This differs from an owner left as nullopt,
                // which means the owner is not checked at all.
                s.owner = o == "none" ? std::string() : screenName(o);
            } else {
                throw Failure{"expected `show N` or `owner ...` after the target"};
            }
        }
        return;
    }
    if (p.takeWord("focus")) {
        s.verb = V::ExpectFocus;
        s.control = controlName(p.word("a control name"));
        return;
    }
    if (p.takeWord("ended")) {
        s.verb = V::ExpectEnded;
        return;
    }
    if (p.takeWord("running")) {
        s.verb = V::ExpectRunning;
        return;
    }
    const std::string name = p.word("a name after `expect`");
    // A name without a dot is a screen state check, except for the bare data names. So `expect
    // Form2 visible` checks a screen, while `expect QuestionNo = 3` and `expect ExamScores(2) =
    // 90` compare values. QuestionTable always contains a dot, so it needs no exception.
    if (name.find('.') == std::string::npos && name != "QuestionNo" &&
        name.rfind("ExamScores", 0) != 0 && name.rfind("PassageTable", 0) != 0) {
        s.verb = V::ExpectScreen;
        s.screen = screenName(name);
        s.state = p.word("visible, hidden, loaded or unloaded");
        if (s.state != "visible" && s.state != "hidden" && s.state != "loaded" &&
            s.state != "unloaded") {
            throw Failure{"expected visible, hidden, loaded or unloaded, found " + s.state};
        }
        return;
    }
    s.verb = V::ExpectValue;
    s.target = target(name);
    if (p.done())
        throw Failure{"expected =, !=, starts, contains, !contains or length after " + name};
    // = and != arrive as operator tokens, while the word comparisons are plain words; this
    // includes !contains, which the tokenizer keeps whole.
    if (p.nextKind() == Token::Kind::Equals) {
        p.skip();
        s.compare = Compare::Equal;
    } else if (p.nextKind() == Token::Kind::NotEquals) {
        p.skip();
        s.compare = Compare::NotEqual;
    } else {
        const std::string op = p.word("a comparison");
        if (op == "starts")
            s.compare = Compare::Starts;
        else if (op == "contains")
            s.compare = Compare::Contains;
        else if (op == "!contains")
            s.compare = Compare::NotContains;
        else if (op == "length")
            s.compare = Compare::Length;
        else
            throw Failure{"unknown comparison " + op};
    }
    // The comparison decides the operand: length takes an integer, = and != take any literal, and
    // starts and the contains checks take only quoted text.
    if (s.compare == Compare::Length) {
        s.value = p.integer("the length");
    } else if (s.compare == Compare::Equal || s.compare == Compare::NotEqual) {
        s.value = p.literal();
    } else {
        s.value = p.string("the text to look for");
    }
}

// The first word selects the verb and its fixed argument list. s.line is the line number within
// its own file, and s.source is the line after parseInto has removed the leading indentation.
Step parseLine(const std::string& line, int number) {
    using V = Step::Verb;
    LineParser p(tokenize(line));
    Step s;
    s.line = number;
    s.source = line;
    const std::string verb = p.word("a verb");
    if (verb == "start") {
        s.verb = V::Start;
        s.screen = screenName(p.word("a screen name"));
    } else if (verb == "click" || verb == "rightclick" || verb == "focus") {
        s.verb = verb == "click" ? V::Click : verb == "focus" ? V::Focus : V::RightClick;
        s.control = controlName(p.word("a control name"));
    } else if (verb == "mousedown") {
        s.verb = V::MouseDown;
        s.control = controlName(p.word("a control name"));
        s.number = p.integer("the button (1 left, 2 right, 4 middle)");
    } else if (verb == "pick" || verb == "type") {
        s.verb = verb == "pick" ? V::Pick : V::Type;
        s.control = controlName(p.word("a control name"));
        s.text = p.string(verb == "pick" ? "the item" : "the text");
    } else if (verb == "tab" || verb == "close" || verb == "show" || verb == "hide" ||
               verb == "unload") {
        s.verb = verb == "tab"     ? V::Tab
                 : verb == "close" ? V::Close
                 : verb == "show"  ? V::Show
                 : verb == "hide"  ? V::Hide
                                   : V::Unload;
        s.screen = screenName(p.word("a screen name"));
    } else if (verb == "wait") {
        s.verb = V::Wait;
        s.number = p.integer("milliseconds");
        // wait 0 is allowed; only negative times fail.
        if (s.number < 0) throw Failure{"wait needs a time of 0 or more milliseconds"};
    } else if (verb == "answer") {
        s.verb = V::Answer;
        s.number = p.integer("the button number (1 OK, 2 Cancel)");
    } else if (verb == "set") {
        s.verb = V::Set;
        s.target = target(p.word("a name after `set`"));
        // Unlike expect, set accepts only =.
        if (p.done() || p.nextKind() != Token::Kind::Equals) {
            throw Failure{"expected = after the name in `set`"};
        }
        p.skip();
        s.value = p.literal();
    } else if (verb == "expect") {
        parseExpect(p, s);
    } else {
        throw Failure{"unknown verb " + verb};
    }
    // Runs for every verb, so any extra token makes the whole line fail.
    p.end();
    return s;
}

}  // namespace

std::string describeLiteral(const Literal& v) {
    // Every literal but "empty" is a property value, written as the layer writes them.
    return std::visit(
        [](const auto& x) -> std::string {
            // The if constexpr picks a branch for each alternative at compile time, so only the
            // non-Empty types need to convert to exam::PropValue.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Empty>) {
                return "empty";
            } else {
                return exam::describe(exam::PropValue(x));
            }
        },
        v);
}

// The inverse of controlName(): index -1 gives Form21.Command4, and index 1 gives
// Form21.Option1(1).
std::string ControlName::text() const {
    std::string t = screen + "." + control;
    if (index >= 0) t += "(" + std::to_string(index) + ")";
    return t;
}

bool isControlProperty(const std::string& name) { return among(kControlProperties, name); }
bool isScreenProperty(const std::string& name) { return among(kScreenProperties, name); }

namespace {

// Nested includes deeper than this are taken for a file including itself.
constexpr int MaxIncludeDepth = 16;

// Binary mode keeps CR bytes, which parseInto strips line by line. Returns false only when the
// file cannot be opened, and then leaves text untouched.
bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Appends the steps of `text` (read from `file`) to the script; stops at the
// first malformed line, which becomes the script's error.
void parseInto(Script& script, const std::string& text, const std::string& file,
               const std::filesystem::path& folder, int depth) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The error check in the loop condition also stops the including file once an included file
    // records an error, so the first error ends the whole parse.
    while (!script.error && std::getline(in, line)) {
        // Blank and comment lines are counted too, so step and error numbers match the line
        // numbers in the file.
        ++number;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // Only whole-line comments exist: # must be the first non-blank character, and a # later
        // in a line is ordinary text.
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            const std::vector<Token> tokens = tokenize(line.substr(first));
            // An include line must tokenize to exactly two tokens, and the path may be a word or
            // quoted text. An include with more or fewer tokens falls through to parseLine, which
            // rejects it as an unknown verb.
            if (tokens.size() == 2 && tokens[0].kind == Token::Kind::Word &&
                tokens[0].text == "include") {
                if (depth >= MaxIncludeDepth) {
                    throw Failure{"includes nested more than " + std::to_string(MaxIncludeDepth) +
                                  " deep (does a file include itself?)"};
                }
                // The path is resolved against the including file's folder, and the nested call
                // passes the included file's own folder, so a nested include is relative to the
                // file it is written in.
                const std::filesystem::path included = folder / tokens[1].text;
                std::string content;
                // An unreadable include is reported at the include line of the including file.
                if (!readFile(included, content)) {
                    throw Failure{"cannot read the included file " + included.string()};
                }
                parseInto(script, content, included.string(), included.parent_path(), depth + 1);
                continue;
            }
            // Indentation is removed before parsing, so the Step's source starts at the verb.
            Step step = parseLine(line.substr(first), number);
            step.file = file;
            // script.steps is shared with every included file, so start is refused after any
            // earlier step, even one that came from another file.
            if (step.verb == Step::Verb::Start && !script.steps.empty()) {
                throw Failure{"start must be the first step of a run"};
            }
            script.steps.push_back(std::move(step));
        } catch (const Failure& f) {
            // Records the failing line's number and file. A failure inside an included file is
            // caught by that file's own nested call, so it reports the included file.
            script.error = ParseError{number, file, f.message};
        }
    }
}

}  // namespace

// Steps parsed from the text get an empty file name, and includes resolve against folder.
Script parseScript(const std::string& text, const std::string& folder) {
    Script script;
    parseInto(script, text, "", folder, 0);
    return script;
}

Script parseScriptFile(const std::string& path) {
    Script script;
    std::string text;
    if (!readFile(path, text)) {
        script.error = ParseError{0, path, "cannot read the file"};
        return script;
    }
    parseInto(script, text, path, std::filesystem::path(path).parent_path(), 0);
    return script;
}

}  // namespace scenario
