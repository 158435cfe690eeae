#include "exam/shared/number_conversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace exam {
namespace {

bool isSkippable(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Chinese input methods type full-width forms: U+FF0B plus, U+FF0D minus,
// U+FF0E full stop and U+FF10..U+FF19 digits, all "EF BC xx" in UTF-8, and
// the ideographic space U+3000 ("E3 80 80").
constexpr unsigned char FullWidthLead0 = 0xEF, FullWidthLead1 = 0xBC;
bool isIdeographicSpace(std::string_view t, std::size_t i) {
    return t.substr(i, 3) == "\xE3\x80\x80";
}
// The ASCII counterpart of the full-width character at i, or 0.
char fullWidthAscii(std::string_view t, std::size_t i) {
    if (i + 2 >= t.size() || static_cast<unsigned char>(t[i]) != FullWidthLead0 ||
        static_cast<unsigned char>(t[i + 1]) != FullWidthLead1) {
        return 0;
    }
    const unsigned char last = static_cast<unsigned char>(t[i + 2]);
    if (last >= 0x90 && last <= 0x99) return static_cast<char>('0' + (last - 0x90));
    if (last == 0x8B) return '+';
    if (last == 0x8D) return '-';
    if (last == 0x8E) return '.';
    return 0;
}

// The text with every blank, tab and line break taken out, as the number is
// read regardless of where they stand ("1 2" reads as 12), and full-width
// digits, signs and points read as their ASCII counterparts.
std::string squeezed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isIdeographicSpace(text, i)) {
            i += 2;
        } else if (const char ascii = fullWidthAscii(text, i)) {
            out.push_back(ascii);
            i += 2;
        } else if (!isSkippable(text[i])) {
            out.push_back(text[i]);
        }
    }
    return out;
}

double radixValue(const std::string& s, std::size_t pos, int radix) {
    double value = 0;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        if (digit >= radix) break;
        value = value * radix + digit;
    }
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double leadingNumber(std::string_view text) {
    const std::string s = squeezed(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return radixValue(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o') return radixValue(s, 2, 8);
        return 0;
    }
    // Find the longest prefix of the form [+-]digits[.digits][(e|E|d|D)[+-]digits].
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
        if (expDigits > 0) end = j;
    }
    // Read without the sign and with the "D" exponent as "e", in the same
    // way whatever the locale's decimal point is.
    const bool negative = s[0] == '-';
    std::string number =
        s.substr(s[0] == '+' || s[0] == '-' ? 1 : 0, end - (s[0] == '+' || s[0] == '-' ? 1 : 0));
    for (char& c : number) {
        if (c == 'd' || c == 'D') c = 'e';
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large an exponent saturates later; too small a one is zero.
        const std::size_t e = number.find('e');
        const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

std::int16_t saturate16(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);  // default mode: halves to even
    if (rounded >= 32767.0) return std::numeric_limits<std::int16_t>::max();
    if (rounded <= -32768.0) return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(rounded);
}

std::int16_t saturate16(std::int64_t value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<std::int16_t>(value);
}

std::int16_t toInt16(std::string_view text) { return saturate16(leadingNumber(text)); }

std::int16_t step16(std::int16_t value, int delta) {
    return saturate16(static_cast<std::int64_t>(value) + delta);
}

}  // namespace exam
