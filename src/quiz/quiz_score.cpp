/*
 * Scores a marked attempt in per cent and picks its conclusion line.
 */
#include "quiz/quiz_score.h"

#include "exam/shared/number_conversion.h"

namespace quiz {

std::int16_t quizScore(int correct, int total) {
    if (total <= 0) return 0;
    const double share = static_cast<double>(correct) / static_cast<double>(total);
    const double percent = share * 100.0;
    return exam::saturate16(percent);
}

// The first bound the score is under picks the line: 85 gets the third; only 100 or above gets the
// last.
std::string_view quizConclusion(int score) {
    if (score < 60) return "   你本章学习情况欠佳，需要加倍努力！";
    if (score < 80) return "   你本章学习情况过关，但仍应继续努力，更上一层楼！";
    if (score < 90) return "   你本章学习情况良好，祝你继续努力，争取优秀！";
    if (score < 100) return "   你本章学习情况优秀，祝你继续努力，争取最优！";
    return "   你本章学习情况很好，已得满分，向你表示祝贺！";
}

}  // namespace quiz
