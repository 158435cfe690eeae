#include "practice/practice_screens.h"

namespace practice {

void registerPracticeScreens(exam::Program& program) { (void)program; }

}  // namespace practice
