#include "quiz/quiz_screens.h"

namespace quiz {

void registerQuizScreens(exam::Program& program) { (void)program; }

}  // namespace quiz
