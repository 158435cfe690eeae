#pragma once
// The maker's web-address and mail labels that the start screen, the mode
// selection and the practice menu show: blue, underlined, with a link's
// pointer; each screen places them and gives their background. A click on
// them does the same on every screen.
#include <string>

#include "exam/shared/design.h"

namespace exam {

class Screen;

ControlDesign webAddressLabel(std::string name);
ControlDesign mailAddressLabel(std::string name);

// The web address: the maker's page, maximised and owned by no window.
void openMakerWebPage(Screen& clicked);
// The mail address: the mail program, opened on behalf of the window whose
// label was clicked.
void openMakerMail(Screen& clicked);

}  // namespace exam
