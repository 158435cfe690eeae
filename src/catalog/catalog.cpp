#include "catalog/catalog.h"

#include "exam/exam_screens.h"
#include "practice/practice_screens.h"
#include "quiz/quiz_screens.h"

namespace catalog {

void registerAllScreens(exam::Program& program) {
    exam::registerExamScreens(program);
    practice::registerPracticeScreens(program);
    quiz::registerQuizScreens(program);
}

}  // namespace catalog
