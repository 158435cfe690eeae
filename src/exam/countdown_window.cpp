#include "exam/countdown_window.h"

#include <string>

#include "exam/paper_windows.h"
#include "exam/shared/number_conversion.h"
#include "exam/shared/program.h"

namespace exam {

namespace {

constexpr int MinuteTickMs = 63000;  // one "minute" of the display is 63 s
constexpr int SecondTickMs = 1000;
constexpr std::int16_t StartMinutes = 149;
constexpr std::int16_t StartSeconds = 60;
constexpr std::int16_t ReminderMinutes = 4;

}  // namespace

ScreenDesign countdownDesign() {
    ScreenDesign d;
    d.caption = "Form20";
    d.border = WindowBorder::None;
    d.icon = false;
    d.minButton = false;
    d.maxButton = false;
    d.left = 6000;
    d.top = 0;
    d.clientWidth = 2925;
    d.clientHeight = 510;
    d.backColor = colors::Blue;
    d.add(label("Label7")
              .text("剩余时间：")
              .at(120, 120, 975, 255)
              .back(colors::White)
              .fore(colors::Red));
    d.add(label("Label3")
              .text("149")
              .at(1080, 120, 375, 255)
              .back(colors::White)
              .fore(colors::Red)
              .font(faces::Song, 10.5)
              .right());
    d.add(label("Label4")
              .text(":")
              .at(1440, 120, 255, 255)
              .back(colors::WindowBackground)
              .fore(colors::Red)
              .font(faces::Song, 10.5)
              .center());
    d.add(label("Label5")
              .text("60")
              .at(1680, 120, 255, 255)
              .back(colors::WindowBackground)
              .fore(colors::Red)
              .font(faces::Song, 10.5));
    d.add(label("Label1")
              .text("Label1")
              .at(2040, 120, 735, 255)
              .back(colors::Highlight3D)
              .fore(colors::Red)
              .font(faces::Song, 10.5)
              .center());
    d.add(timer("Timer1", MinuteTickMs));
    d.add(timer("Timer2", SecondTickMs));
    return d;
}

CountdownWindow::CountdownWindow(Program& program, std::string name)
    : Screen(program, std::move(name), countdownDesign()) {
    on("Timer1", EventKind::Timer, [this](const EventArgs&) { Timer1_Timer(); });
    on("Timer2", EventKind::Timer, [this](const EventArgs&) { Timer2_Timer(); });
    onClick("Label1", [this] { Label1_Click(); });
}

void CountdownWindow::Form_Load() {
    SetTopmost();
    MinutesLeft = StartMinutes;
    SecondsLeft = StartSeconds;
}

// The minutes run on below zero; the reminder comes at 4 and the time-up
// message at 0, once each, and nothing else happens: the learner decides
// when to hand in.
void CountdownWindow::Timer1_Timer() {
    MinutesLeft = step16(MinutesLeft, -1);
    ctl("Label3").setCaption(std::to_string(MinutesLeft));
    if (MinutesLeft == ReminderMinutes) {
        form("Form17").Show();
    } else if (MinutesLeft == 0) {
        MsgBox(TimeUpMessage, msgbox::OkOnly);
    }
}

void CountdownWindow::Timer2_Timer() {
    if (SecondsLeft == 0) SecondsLeft = StartSeconds;
    SecondsLeft = step16(SecondsLeft, -1);
    ctl("Label5").setCaption(std::to_string(SecondsLeft));
}

// "退出" leaves a training paper with every window it opened, as "退出考试"
// leaves an examination; "交卷" asks before it shows the result. Either way
// the paper screens start again from their first part.
void CountdownWindow::Label1_Click() {
    if (ctl("Label1").caption() == CountdownLeaveCaption) {
        Hide();
        form("Form28").Unload();
        form("Form27").Unload();
        unloadPaperWindows(*this);
        form("Form10").Show();
    } else if (MsgBox(HandInConfirmation, msgbox::OkCancelQuestion, "") == msgbox::Ok) {
        form("Form22").Show();
    }
    data().questionNo = 0;
    form("Form9").Hide();
}

}  // namespace exam
