#pragma once
// The one way the program turns text into a number: a typed score, a score
// read back from a caption, the countdown's values.
#include <cstdint>
#include <string_view>

namespace exam {

// Reads the number at the start of `text` as far as it forms one: blanks,
// tabs, CR and LF anywhere are skipped, "&H" (hex) and "&O" (octal) prefixes
// are honoured, and text without a number gives 0. Decimal fractions and
// exponents are read too. The result is the nearest 16-bit integer, halves to
// the even one, and values beyond -32768..32767 stop at the nearest end.
std::int16_t toInt16(std::string_view text);

// The numeric value before it is narrowed (for tests and for callers that
// need to add several values up first).
double leadingNumber(std::string_view text);

// Narrowing that never wraps: rounds halves to even, then saturates.
std::int16_t saturate16(double value);
std::int16_t saturate16(std::int64_t value);

// A 16-bit counter moved by `delta`, held at the ends of its range.
std::int16_t step16(std::int16_t value, int delta);

}  // namespace exam
