#pragma once
// The names of the answer-card cells of the quiz (Form4) and of its review
// (Form3), question by question. The labels were numbered as the two screens
// grew, so only questions 6 to 33 follow a rule; the first five and the last
// seven are tables. The same name can stand for different cells on the two
// screens (Label71 answers question 34 on the quiz and keys question 33 on
// the review), so each screen has aliases of its own.
#include <array>
#include <string>

namespace quiz::card {

inline std::string labelName(int n) { return "Label" + std::to_string(n); }

// Questions 1..5 from `head`, 6..33 by `rule`, 34..40 from `tail`.
template <class Rule>
std::string cellName(int k, const std::array<int, 5>& head, Rule rule,
                     const std::array<int, 7>& tail) {
    if (k <= 5) return labelName(head[k - 1]);
    if (k <= 33) return labelName(rule(k));
    return labelName(tail[k - 34]);
}

// ---- The quiz's card: a number row and an answer row.

inline std::string quizNumberCell(int k) {
    return cellName(k, {7, 3, 5, 11, 13}, [](int q) { return 2 * q + 3; },
                    {72, 73, 75, 77, 79, 82, 84});
}

// The only record of the learner's answer to question k.
inline std::string quizAnswerCell(int k) {
    return cellName(k, {9, 4, 6, 12, 14}, [](int q) { return 2 * q + 4; },
                    {71, 74, 76, 78, 80, 81, 83});
}

// ---- The review's card: number, your-answer and key rows.

inline std::string reviewNumberCell(int k) {
    return cellName(k, {3, 5, 7, 11, 13}, [](int q) { return 2 * q + 3; },
                    {143, 147, 162, 166, 170, 174, 178});
}

inline std::string reviewAnswerCell(int k) {
    return cellName(k, {9, 4, 6, 12, 14}, [](int q) { return 2 * q + 4; },
                    {144, 148, 163, 167, 171, 175, 179});
}

inline std::string reviewKeyCell(int k) {
    return cellName(k, {99, 100, 101, 102, 103}, [](int q) { return 104 - q; },
                    {142, 146, 161, 165, 169, 173, 177});
}

}  // namespace quiz::card
