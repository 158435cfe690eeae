#pragma once
// The quiz's score and the one-line conclusion the review shows under it.
#include <cstdint>
#include <string_view>

namespace quiz {

// The share of right answers in per cent, to the nearest integer with
// halves going to the even one. The quotient is taken first and then
// multiplied, both in double precision, and only then rounded: 23 of 40 is
// 57.49999999999999 that way and scores 57, not the 58 of exact arithmetic.
// No marked question (total 0) scores 0 rather than dividing by zero.
std::int16_t quizScore(int correct, int total);

// The conclusion for a score of 0 to 100; each begins with three blanks.
std::string_view quizConclusion(int score);

}  // namespace quiz
