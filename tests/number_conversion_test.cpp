/*
 * Checks exam::toInt16 over text cases and exam::step16 at the 16-bit bounds. The cases show
 * toInt16 reading the leading number and ignoring what follows it. It skips blanks, tabs and line
 * breaks even inside the digits, accepts &H and &O prefixes and exponents, rounds halves to the
 * even integer (2.5 to 2, 3.5 to 4, -0.5 to 0), and holds results to -32768..32767. A lone sign,
 * point or prefix reads as 0.
 */
#include "exam/shared/number_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* text;
    int expected;
};

class ToInt16 : public testing::TestWithParam<Case> {};

TEST_P(ToInt16, ReadsTheLeadingNumber) {
    EXPECT_EQ(exam::toInt16(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, ToInt16,
    testing::Values(Case{"12", 12}, Case{" 1 2", 12}, Case{"7分", 7}, Case{"abc", 0}, Case{"", 0},
                    Case{"2.5", 2}, Case{"3.5", 4}, Case{"-0.5", 0}, Case{"&H1F", 31},
                    Case{"&O17", 15}, Case{"1e3", 1000}, Case{"99999", 32767},
                    Case{"-99999", -32768}, Case{"1e999", 32767}, Case{"12分", 12},
                    Case{" 7.5 ", 8}, Case{"6.5", 6}, Case{"&H0A", 10}, Case{"\t4\r\n2", 42},
                    Case{"-", 0}, Case{".5", 0}, Case{"1.5e", 2}, Case{"&", 0},
                    Case{"-1e999", -32768}, Case{"32767.5", 32767}, Case{"+3", 3}));

// What a Chinese input method types: full-width digits, signs and point,
// and the ideographic space, read as their ASCII counterparts.
INSTANTIATE_TEST_SUITE_P(FullWidth, ToInt16,
                         testing::Values(Case{"１２", 12}, Case{"\u3000１２", 12},
                                         Case{"\u300012", 12}, Case{"－５", -5}, Case{"＋７", 7},
                                         Case{"７．５", 8}, Case{"１２分", 12}, Case{"1２", 12},
                                         Case{"９９９９９", 32767}, Case{"１\u3000２", 12},
                                         // Other full-width forms are not part of a number.
                                         Case{"Ａ１", 0}, Case{"（１）", 0}));

TEST(Step16, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(exam::step16(32767, 1), 32767);
    EXPECT_EQ(exam::step16(-32768, -1), -32768);
    EXPECT_EQ(exam::step16(5, -1), 4);
}

}  // namespace
