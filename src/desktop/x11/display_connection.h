#pragma once
// A connection of the program's own to an X display, made before Qt starts
// to tell whether the display answers (display_probe.h).
#include <string>

namespace zk::desktop::x11 {

struct DisplayAnswer {
    // False only where it was asked and did not answer: without the X
    // library nothing can tell, and Qt will.
    bool answers = true;
    // Kept open until closeDisplay, so that the display Qt connects to next
    // is the one that answered.
    void* connection = nullptr;
};
DisplayAnswer openDisplay(const std::string& name);
void closeDisplay(void* connection);

}  // namespace zk::desktop::x11
