#include "quiz/chapter_bank.h"

namespace quiz {

std::span<const QuizChapter> chapterBank() { return {}; }

}  // namespace quiz
