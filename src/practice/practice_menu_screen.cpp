#include "practice/practice_menu_screen.h"

#include "exam/shared/maker_links.h"
#include "exam/shared/menu_design.h"

namespace practice {

using namespace exam;

ScreenDesign practiceMenuDesign() {
    constexpr Color WebBlue = 0xFF0000;
    ScreenDesign d = menu::window(7200, 6945, "practice");
    d.fixedSize();
    d.add(line("Line1", 0, 0, 7920, 0));
    d.add(rectangle("Line", 2, 600, 3720, 2400, 6075));
    const auto sectionButton = [](const char* name, const char* caption, int top, int tab) {
        return menu::entryButton(name, caption).at(840, top, 1335, 495).tab(tab);
    };
    d.add(sectionButton("Command1", "同步训练", 3840, 3));
    d.add(sectionButton("Command2", "测验评析", 4380, 4));
    d.add(sectionButton("Command4", "模拟考试", 4920, 5));
    d.add(sectionButton("Command5", "简答论述", 5460, 6));
    d.add(menu::exitButton("Command3").at(6240, 6240, 735, 375).tab(0));
    d.add(
        webAddressLabel("Label2").at(720, 6120, 2655, 255).fore(WebBlue).back(menu::Orange).tab(1));
    d.add(mailAddressLabel("Label5").at(3480, 6120, 2415, 255).back(menu::Orange).tab(2));
    return d;
}

PracticeMenuScreen::PracticeMenuScreen(Program& program, std::string name)
    : Screen(program, std::move(name), practiceMenuDesign()) {
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
    onClick("Command4", [this] { Command4_Click(); });
    onClick("Command5", [this] { Command5_Click(); });
    onClick("Command3", [this] { Command3_Click(); });
    onClick("Label2", [this] { Label2_Click(); });
    onClick("Label5", [this] { Label5_Click(); });
}

// The section's first screen comes up before the menu goes, so there is
// always a window on view.
void PracticeMenuScreen::openSection(const char* screen) {
    form(screen).Show();
    Hide();
    Unload();
}

// "同步训练": chapter study.
void PracticeMenuScreen::Command1_Click() { openSection("Form2"); }

// "测验评析": the chapter quiz.
void PracticeMenuScreen::Command2_Click() { openSection("Form4"); }

// "模拟考试": the mode selection, which from here on works as on the start
// road; nothing there leads back to this menu.
void PracticeMenuScreen::Command4_Click() { openSection("Form21"); }

// "简答论述": the written-answer chooser.
void PracticeMenuScreen::Command5_Click() { openSection("Form60"); }

// "退出": ends the program, hidden screens and all.
void PracticeMenuScreen::Command3_Click() { End(); }

void PracticeMenuScreen::Label2_Click() { openMakerWebPage(*this); }

void PracticeMenuScreen::Label5_Click() { openMakerMail(*this); }

}  // namespace practice
