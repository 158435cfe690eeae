#pragma once
// A platform without a display: records every call, and answers message
// boxes from a queue (OK when nothing is queued). Tests, the scenario runner
// and the random-event tester run the program on it.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "exam/shared/platform.h"

namespace exam {

class HeadlessPlatform : public Platform {
 public:
    struct MessageBoxCall {
        std::string prompt;
        int flags = 0;
        std::optional<std::string> title;
        int answer = 1;
    };
    struct ShellCall {
        std::string owner;  // screen name, empty for none
        std::string target;
        int showCommand = 0;
    };
    struct PopupCall {
        std::string screen;
        std::string menu;
        std::string firstItem;
    };

    int messageBox(const std::string& prompt, int flags,
                   const std::optional<std::string>& title) override;
    void shellOpen(const Screen* owner, const std::string& target, int showCommand) override;
    void setTopmost(Screen& screen) override;
    void popupMenu(Screen& screen, const MenuDesign& menu) override;
    void ended() override { ended_ = true; }

    void queueAnswer(int button) { answers_.push_back(button); }

    std::vector<MessageBoxCall> messageBoxes;
    std::vector<ShellCall> shellCalls;
    std::vector<std::string> topmostCalls;
    std::vector<PopupCall> popups;
    bool hasEnded() const { return ended_; }

 private:
    std::deque<int> answers_;
    bool ended_ = false;
};

}  // namespace exam
