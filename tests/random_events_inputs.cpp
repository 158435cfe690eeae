/*
 * Supplies the random inputs for a randomized event run, all drawn from one caller-supplied Rng.
 * It offers integer helpers, a fixed pool of hostile texts plus generated ones, the exact typed
 * paper names, wait and open times, and one random write per call, aimed at a data slot, a screen
 * property or a control property of a named screen in a Program. Each write carries a spelled-out
 * target text, and shortForLog turns any text into a short printable form for logs. The file keeps
 * no state of its own apart from lazily built static tables.
 */
#include "random_events_inputs.h"

#include <array>
#include <iterator>

namespace exam::random_events {

// Uniform over 0 to n - 1, so n must be at least 1; every caller passes a fixed size or a size
// checked non-empty.
int pick(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
// pick(rng, 100) gives 0 to 99, so 0 is never true, 100 always, and 60 true for 60 of the 100
// values.
bool chance(Rng& rng, int percent) { return pick(rng, 100) < percent; }
// Both ends are included; lo must not exceed hi.
std::int64_t between(Rng& rng, std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
}

namespace {

// The paper names that open the second paper screen reach its box only by
// typing; their near misses open the first one.
constexpr std::array<const char*, 3> kTypedPaperNames{"2008年4月考试真题", "2008年10月考试真题",
                                                      "历年真题荟萃(十)"};

// Reserves once; repeated("测", 2000) gives 6000 bytes, since the character takes three bytes in
// UTF-8.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // N - 1 drops only the literal's final NUL; building from a plain pointer would stop at the
    // first NUL, so "1\0002" would shrink to "1" instead of three bytes.
    return std::string(literal, N - 1);  // keeps embedded NULs
}

const std::vector<std::string>& hostileTexts() {
    // Built once on first use by the static lambda; the returned reference stays valid for the
    // program's life.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{
            "", "\r\n", "99999", "&HFFFF", "-1e999", "1e999", "-32769", "32768", "32767", "-32768",
            "&O777777", "&H", "１２", "  7 ", "\t3\r\n", "2.5", "-0", ".", "e5", "A", "B", "a",
            "square", "is", "中文答案", "（A）", "0", "50", "15", "abc def", "　１２", "－３",
            // Control characters and NUL, which a paste can carry.
            bytes("\0"), bytes("1\0002"), bytes("A\0"), "\x01\x02\x03", "\x1b[2J", "\b\b\x7f",
            "\f\v", "\r", "\n\n\n",
            // Invalid UTF-8: stray and overlong bytes, cut sequences, lone
            // surrogate halves, a surrogate pair spelt as two halves, and
            // code points past U+10FFFF.
            "\xff\xfe", "\xc0\x80", "\xe4\xb8", "\x80", "\xed\xa0\x80", "\xed\xbf\xbf",
            "12\xed\xb0\x80", "\xed\xa0\xbd\xed\xb8\x80", "\xf4\x90\x80\x80",
            "\xf8\x88\x80\x80\x80", "A\xe4", "\xe6\xb5\x8b\xe4\xb8",
            // Near misses of the typed paper names, which open the first
            // paper screen.
            "全真模拟考试试题（一）", "2008年4月考试真题 ", "历年真题荟萃（十）",
            "全真模拟考试试题(一)"};
        // The exact typed names join the pool too, so randomText can produce them as well as
        // typedName.
        t.insert(t.end(), kTypedPaperNames.begin(), kTypedPaperNames.end());
        t.push_back(std::string(300, '9'));
        t.push_back(repeated("测", 2000));
        t.push_back(repeated("line\r\n", 200));
        // Around and past the 65,535 characters a text box holds.
        t.push_back(std::string(65535, 'x'));
        t.push_back(std::string(65536, '7'));
        t.push_back(std::string(70000, 'w'));
        t.push_back(std::string(65535, 'a') + "中");
        t.push_back(std::string(65534, 'a') + "中文");
        t.push_back(std::string(65535, 'a') + "\xe4\xb8");
        t.push_back(repeated("测", 40000));  // 120 KB, within the limit
        t.push_back(repeated("测", 70000));  // past it
        // 20,000 copies of a four-byte piece make 80,000 bytes mixing NULs and surrogate halves.
        t.push_back(repeated(bytes("\0\xed\xa0\x80"), 20000));
        return t;
    }();
    return texts;
}

}  // namespace

std::string randomText(Rng& rng) {
    const auto& texts = hostileTexts();
    // Sixty percent of calls return a whole pool entry; the rest join 0 to 39 random pieces, so an
    // empty string can come out either way.
    if (chance(rng, 60)) return texts[pick(rng, static_cast<int>(texts.size()))];
    static const std::array<std::string, 28> pieces{
        "a",   "Z",  "0",    "7",  " ",    "-",    "+",    "&",         "H",
        "e",   ".",  "\r\n", "\t", "中",   "文",   "，",   "。",        "１",
        "Ａ",  "\"", "\\",   "%",  "\x01", "\xff", "\xe4", bytes("\0"), "\xed\xa0\x80",
        "\x7f"};
    std::string t;
    const int n = pick(rng, 40);
    for (int i = 0; i < n; ++i) t += pieces[pick(rng, static_cast<int>(pieces.size()))];
    return t;
}

std::string typedName(Rng& rng) {
    // Each of the three names is equally likely.
    return kTypedPaperNames[static_cast<std::size_t>(
        pick(rng, static_cast<int>(kTypedPaperNames.size())))];
}

std::int64_t randomWait(Rng& rng) {
    // Now and then the whole examination time at once or past it, so that
    // the countdown's notices, its end and what comes after are reached.
    if (pick(rng, 200) == 0) {
        switch (pick(rng, 4)) {
            case 0: return 9000000;  // 150 minutes to the millisecond
            case 1: return between(rng, 9000001, 12600000);
            case 2: return between(rng, 70000, 9000000);
            // This branch returns 86,400,000 one time in 20, otherwise a wait of 9,000,000 to
            // 18,000,000.
            default: return pick(rng, 20) == 0 ? 86400000 : between(rng, 9000000, 18000000);
        }
    }
    // Ordinary waits: 0, 1000 and 63000 each one time in five, and a uniform 0 to 70,000
    // otherwise.
    switch (pick(rng, 5)) {
        case 0: return 0;
        case 1: return 1000;
        case 2: return 63000;
        default: return between(rng, 0, 70000);
    }
}

std::int64_t randomOpenTime(Rng& rng) {
    // Rolls 0 to 99: half give 0, 30 give 1 to 5000, 17 give 5000 to 70,000 and 3 give the long
    // range; adjacent ranges share their end values.
    const int roll = pick(rng, 100);
    if (roll < 50) return 0;
    if (roll < 80) return between(rng, 1, 5000);
    if (roll < 97) return between(rng, 5000, 70000);
    return between(rng, 70000, 9600000);
}

namespace {

using scenario::DataKind;
using scenario::Literal;
using scenario::Target;

CodeWrite dataWrite(Rng& rng) {
    CodeWrite w;
    w.target.kind = Target::Kind::Data;
    // Includes -1, 0, 32767 and -32768 so the written slot sees negative and edge values.
    static const std::array<std::int64_t, 14> numbers{-1, 0,  1,  2,  3,     7,      8,
                                                      9,  40, 80, 81, 32767, -32768, 100};
    // Picks one of four data targets with equal chance; target.text spells the slot out, e.g.
    // "ExamScores(3)" or "QuestionTable(12).OptionB".
    switch (pick(rng, 4)) {
        case 0:
            w.target.data = DataKind::QuestionNo;
            w.target.text = "QuestionNo";
            if (chance(rng, 10)) {
                // One QuestionNo write in ten stores Empty instead of a number.
                w.value = scenario::Empty{};
            } else {
                w.value = numbers[pick(rng, static_cast<int>(numbers.size()))];
            }
            break;
        case 1:
            // Slots 1 to 8: the total (9) changes only when the result
            // screen loads, and 0 and 10 are never used.
            w.target.data = DataKind::ExamScores;
            w.target.slot = 1 + pick(rng, 8);
            w.target.text = "ExamScores(" + std::to_string(w.target.slot) + ")";
            w.value = numbers[pick(rng, static_cast<int>(numbers.size()))];
            break;
        case 2: {
            static const std::array<const char*, 7> fields{"QuestionText", "OptionA", "OptionB",
                                                           "OptionC",      "OptionD", "RightAnswer",
                                                           "AnalysisText"};
            w.target.data = DataKind::QuestionTable;
            // Rows 1 to 80 of the question table and, below, 1 to 10 of the passage table.
            w.target.slot = 1 + pick(rng, 80);
            w.target.field = fields[pick(rng, static_cast<int>(fields.size()))];
            w.target.text =
                "QuestionTable(" + std::to_string(w.target.slot) + ")." + w.target.field;
            w.value = randomText(rng);
            break;
        }
        default:
            w.target.data = DataKind::PassageTable;
            w.target.slot = 1 + pick(rng, 10);
            w.target.text = "PassageTable(" + std::to_string(w.target.slot) + ")";
            w.value = randomText(rng);
            break;
    }
    return w;
}

// The properties a `set` can write on a control of this kind.
std::vector<const char*> settable(ControlKind kind) {
    switch (kind) {
        case ControlKind::Timer: return {"Enabled"};
        case ControlKind::Line: return {"Visible", "BackColor"};
        case ControlKind::ListBox:
            // A property listed twice is drawn twice as often; here ListIndex has 2 chances in 6.
            return {"ListIndex", "ListIndex", "Enabled", "Visible", "BackColor", "FontSize"};
        case ControlKind::ComboBox:
            return {"Text", "ListIndex", "Enabled", "Visible", "ForeColor", "FontSize"};
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            return {"Value", "Value", "Caption", "Enabled", "Visible", "ForeColor"};
        case ControlKind::TextBox:
            return {"Text", "Text", "Enabled", "Visible", "Alignment", "BackColor", "FontSize"};
        default:
            // Every kind not named above gets this list, with Caption at 2 chances in 8.
            return {"Caption",   "Caption",   "Enabled",   "Visible",
                    "ForeColor", "BackColor", "Alignment", "FontSize"};
    }
}

Literal valueFor(Rng& rng, const std::string& property, const ControlDesign& d) {
    // Returns a Literal of the type each property takes: text, bool, integer or, for some font
    // sizes, a double.
    if (property == "Caption" || property == "Text") return randomText(rng);
    if (property == "Enabled" || property == "Visible") return chance(rng, 50);
    if (property == "Value") {
        if (d.kind == ControlKind::CheckBox && chance(rng, 50))
            return static_cast<std::int64_t>(pick(rng, 3));
        return chance(rng, 70);
    }
    if (property == "BackColor" || property == "ForeColor") {
        // One color in ten is 0xFFFFFFFF, past the 24-bit range the other draws stay within.
        return chance(rng, 10) ? std::int64_t{0xFFFFFFFF} : between(rng, 0, 0xFFFFFF);
    }
    if (property == "Alignment") return static_cast<std::int64_t>(pick(rng, 3));
    if (property == "FontSize") {
        // Half the sizes are integers 1 to 2048; the rest are multiples of 8.25, from 8.25 to 66.
        return chance(rng, 50) ? Literal{between(rng, 1, 2048)}
                               : Literal{8.25 * (1 + pick(rng, 8))};
    }
    // ListIndex: the design's items, and one past them (later items are
    // added by load steps).
    return between(rng, -1, static_cast<std::int64_t>(d.items.size()) + 12);
}

}  // namespace

CodeWrite randomCodeWrite(Rng& rng, Program& program, const std::string& screenName) {
    // Fifteen percent of calls write program data and never look up the screen.
    if (chance(rng, 15)) return dataWrite(rng);
    Screen& screen = program.screen(screenName);
    const ScreenDesign& design = screen.design();
    CodeWrite w;
    // A screen with no controls always gets a screen-property write, which also keeps pick from
    // being called with zero.
    if (design.controls.empty() || chance(rng, 10)) {
        static const std::array<const char*, 3> properties{"Caption", "Left", "Top"};
        w.target.kind = Target::Kind::ScreenProperty;
        w.target.name.screen = screenName;
        w.target.property = properties[pick(rng, 3)];
        w.target.text = screenName + "." + w.target.property;
        if (w.target.property == "Caption") {
            w.value = randomText(rng);
        } else {
            // Left and Top take values from -1,000,000 to 1,000,000.
            w.value = between(rng, -1000000, 1000000);
        }
        return w;
    }
    // d refers into the screen's design, used only while this call runs.
    const ControlDesign& d = design.controls[pick(rng, static_cast<int>(design.controls.size()))];
    const auto properties = settable(d.kind);
    w.target.kind = Target::Kind::ControlProperty;
    w.target.name = {screenName, d.name, d.index};
    w.target.property = properties[pick(rng, static_cast<int>(properties.size()))];
    // Builds the logged target, e.g. the control's name text followed by ".Caption".
    w.target.text = w.target.name.text() + "." + w.target.property;
    w.value = valueFor(rng, w.target.property, d);
    return w;
}

std::string shortForLog(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Output is capped by its own length, not the input's, so escapes use up the 40 characters
    // faster.
    for (std::size_t i = 0; i < text.size() && out.size() < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes below 0x20 and 0x7F become \xHH, e.g. CR LF gives "\x0D\x0A"; high bytes pass
        // through unchanged.
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // A suffix is added on any cut-off or on input over 40 bytes: 300 nines log as 40 nines and
    // "... (300 bytes)"; ten control bytes, escaped to exactly 40 characters, get it too.
    if (out.size() >= 40 || text.size() > 40)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace exam::random_events
