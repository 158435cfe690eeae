/*
 * The quiz and review register as Form4 and Form3, the names each uses for the other.
 */
#include "quiz/quiz_screens.h"

#include "quiz/quiz_screen.h"
#include "quiz/review_screen.h"

namespace quiz {

void registerQuizScreens(exam::Program& program) {
    program.addScreen<QuizScreen>("Form4");
    program.addScreen<ReviewScreen>("Form3");
}

}  // namespace quiz
