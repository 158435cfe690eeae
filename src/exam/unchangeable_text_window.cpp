#include "exam/unchangeable_text_window.h"

#include "exam/anti_copy_menu.h"

namespace exam {

namespace {

// The box fills the window with a small margin, as in the analysis window.
ScreenDesign unchangeableTextDesign() {
    ScreenDesign d;
    d.caption = "提示";
    d.backColor = 0xC0E0FF;
    d.fixedSize();
    d.clientWidth = 7935;
    d.clientHeight = 2895;
    d.add(textBox("Text1").at(120, 120, 7695, 2655).multiLineText().readOnly().tab(0));
    d.menus.push_back(antiCopyPopMenu("内容不可改动"));
    return d;
}

}  // namespace

UnchangeableTextWindow::UnchangeableTextWindow(Program& program, std::string name)
    : Screen(program, std::move(name), unchangeableTextDesign()) {
    on("Text1", EventKind::MouseDown,
       [this](const EventArgs& a) { AntiCopyMenu(*this, "Text1", a); });
}

}  // namespace exam
