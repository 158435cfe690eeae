#pragma once
// Form31, a small window holding one read-only box whose right-button guard
// says the content cannot be changed. Nothing in the program shows it.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

class UnchangeableTextWindow : public Screen {
 public:
    UnchangeableTextWindow(Program& program, std::string name);
};

}  // namespace exam
