#pragma once
// Form31, a small window holding one read-only box whose right-button guard
// says the content cannot be changed. Nothing in the program shows it.
#include "exam/shared/screen.h"

namespace exam {

class UnchangeableTextWindow : public Screen {
 public:
    explicit UnchangeableTextWindow(Program& program);
};

}  // namespace exam
