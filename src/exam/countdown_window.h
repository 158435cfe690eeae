#pragma once
// Form20, the countdown: a borderless blue strip at the top of the screen,
// above every other window while a paper is open. It shows the minutes and
// seconds left and carries the way out of a paper, Label1: "退出" in
// training mode, "交卷" in examination mode. The paper selection writes that
// caption and switches the two timers on or off; the hand-ins read the
// caption back to tell the modes apart.
#include <cstdint>
#include <string>

#include "exam/shared/screen.h"

namespace exam {

// The caption of Label1 that means training mode; any other means an
// examination.
inline constexpr const char* CountdownLeaveCaption = "退出";
inline constexpr const char* CountdownHandInCaption = "交卷";
inline constexpr const char* HandInConfirmation =
    "确认要交卷吗？若要交卷，则本次考试将结束！在交卷前，应先单击所有“评分”按钮，"
    "给自己本次考试进行评分，选择题可以自动评分，非选择题需要考生参照答案为自己打一个分数。"
    "确定交卷请单击“确定”按钮，否则请单击“取消”按钮继续做题或给自己评分。";
inline constexpr const char* TimeUpMessage = "时间已到，考试结束！";

ScreenDesign countdownDesign();

class CountdownWindow : public Screen {
 public:
    CountdownWindow(Program& program, std::string name);

    // The window's own counters. They outlive an unload and are set afresh
    // by every load.
    std::int16_t minutesLeft() const { return MinutesLeft; }
    std::int16_t secondsLeft() const { return SecondsLeft; }

 protected:
    void Form_Load() override;

 private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Label1_Click();

    std::int16_t MinutesLeft = 0;
    std::int16_t SecondsLeft = 0;
};

}  // namespace exam
