#pragma once
// The maker's web-address and mail labels that the start screen, the mode
// selection and the practice menu show: blue, underlined, with a link's
// pointer; each screen places them and gives their background.
#include <string>

#include "exam/shared/design.h"

namespace exam {

ControlDesign webAddressLabel(std::string name);
ControlDesign mailAddressLabel(std::string name);

}  // namespace exam
