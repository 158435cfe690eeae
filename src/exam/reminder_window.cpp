/*
 * Builds the sizable reminder window captioned 提醒, with its warning label and a single button that
 * hides and unloads it.
 */
#include "exam/reminder_window.h"

namespace exam {

ScreenDesign reminderDesign() {
    ScreenDesign d;
    d.caption = "提醒";
    d.border = WindowBorder::Sizable;
    d.left = 1065;
    d.top = 1350;
    d.clientWidth = 3960;
    d.clientHeight = 1980;
    d.add(label("Label1")
              .text("  考试时间还有最后5分钟！")
              .at(600, 480, 2895, 255)
              .font(faces::Song, 12));
    d.add(button("Command1").text("关闭窗口").at(1200, 1320, 1455, 375));
    return d;
}

ReminderWindow::ReminderWindow(Program& program, std::string name)
    : Screen(program, std::move(name), reminderDesign()) {
    onClick("Command1", [this] { Command1_Click(); });
}

// "关闭窗口"
void ReminderWindow::Command1_Click() {
    // Hidden first so it leaves the screen, then unloaded so nothing of it stays loaded.
    Hide();
    Unload();
}

}  // namespace exam
