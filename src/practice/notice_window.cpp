#include "practice/notice_window.h"

namespace practice {

namespace {

using namespace exam;

ScreenDesign noticeWindowDesign() {
    constexpr Color Sand = 0x80C0FF;
    ScreenDesign d;
    d.caption = "提示";
    d.backColor = Sand;
    d.clientWidth = 8010;
    d.clientHeight = 1935;
    d.fixedSize();
    // Three blanks: never seen, since every caller writes its text first.
    d.add(label("Label1").text("   ").at(240, 240, 7575, 1095).back(Sand).font(faces::Kai, 12));
    d.add(button("Command1").text("关闭").at(3600, 1440, 855, 375).font(faces::Kai, 12).tab(1));
    return d;
}

}  // namespace

NoticeWindow::NoticeWindow(Program& program, std::string name)
    : Screen(program, std::move(name), noticeWindowDesign()) {
    onClick("Command1", [this] { Command1_Click(); });
}

// "关闭": the text goes with the window.
void NoticeWindow::Command1_Click() {
    Hide();
    Unload();
}

void showNotice(Screen& caller, const std::string& text) {
    Screen& notice = caller.form("Form58");
    notice.ctl("Label1").setCaption(text);
    notice.Show();
}

}  // namespace practice
