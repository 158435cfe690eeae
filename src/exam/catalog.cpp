#include "exam/catalog.h"

namespace exam {

void registerAllScreens(Program& program) {
    (void)program;
    // Each screen family adds its screens here.
}

}  // namespace exam
