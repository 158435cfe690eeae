#pragma once
// What handlers ask of the platform besides windows and controls. The desktop
// front end answers with real dialogs and the shell; the headless one records
// every call for tests.
#include <optional>
#include <string>

namespace exam {

class Screen;
struct MenuDesign;

namespace msgbox {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancelQuestion = 33;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
}  // namespace msgbox

namespace shellshow {
inline constexpr int Hidden = 0;
inline constexpr int Maximized = 3;
}  // namespace shellshow

class Platform {
 public:
    virtual ~Platform() = default;
    // Modal: returns the pressed button (1 OK, 2 Cancel). A title that is not
    // given means the box bears the program's title; an empty one is kept empty.
    virtual int messageBox(const std::string& prompt, int flags,
                           const std::optional<std::string>& title) = 0;
    // Opens a web page or mail link; `owner` is null for no owner window.
    virtual void shellOpen(const Screen* owner, const std::string& target, int showCommand) = 0;
    // Keeps the loaded window of `screen` above all others.
    virtual void setTopmost(Screen& screen) = 0;
    // Pops up a menu of the screen's design at the pointer.
    virtual void popupMenu(Screen& screen, const MenuDesign& menu) = 0;
    // The program has ended: every window goes.
    virtual void ended() = 0;
};

}  // namespace exam
