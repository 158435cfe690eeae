#pragma once
// Form17, the reminder that the countdown shows when four minutes are left.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

ScreenDesign reminderDesign();

class ReminderWindow : public Screen {
 public:
    ReminderWindow(Program& program, std::string name);

 private:
    void Command1_Click();
};

}  // namespace exam
