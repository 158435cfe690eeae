#pragma once
// Form58, the practice section's one notice window: whoever has something to
// tell the learner writes the whole text into its label and shows it; "关闭"
// hides and unloads it, so the next notice starts from the design again.
#include <string>

#include "exam/shared/screen.h"

namespace practice {

class NoticeWindow : public exam::Screen {
 public:
    NoticeWindow(exam::Program& program, std::string name);

 private:
    void Command1_Click();
};

// What every caller does: the text first (which loads the window, hidden),
// then Show; the caller goes on at once.
void showNotice(exam::Screen& caller, const std::string& text);

}  // namespace practice
