#pragma once
// A platform without a display: records every call, and answers message
// boxes from a queue (OK when nothing is queued). Tests, the scenario runner
// and the random-event tester run the program on it.
//
// A queued answer may keep its box open for a while first. The clock does not
// stop for a box on the desktop (the countdown goes on while the learner
// reads it), so once the platform knows the program it moves the clock on by
// that time, ticks running nested inside the handler that waits for the box.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "exam/shared/platform.h"

namespace exam {

class Program;

class HeadlessPlatform : public Platform {
 public:
    struct MessageBoxCall {
        std::string prompt;
        int flags = 0;
        std::optional<std::string> title;
        int answer = 1;
        std::int64_t openMs = 0;  // how long it stayed open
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

    void queueAnswer(int button, std::int64_t openMs = 0) { answers_.push_back({button, openMs}); }
    std::size_t queuedAnswers() const { return answers_.size(); }
    // The program whose clock runs while a box stays open.
    void letClockRun(Program& program) { clock_ = &program; }

    std::vector<MessageBoxCall> messageBoxes;
    std::vector<ShellCall> shellCalls;
    std::vector<std::string> topmostCalls;
    std::vector<PopupCall> popups;
    bool hasEnded() const { return ended_; }

 private:
    struct Answer {
        int button = 1;
        std::int64_t openMs = 0;
    };
    std::deque<Answer> answers_;
    Program* clock_ = nullptr;
    bool ended_ = false;
};

}  // namespace exam
