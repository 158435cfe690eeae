/*
 * Builds Form1's fixed-size window design and wires its four clicks. The entry button hides and
 * unloads this screen, then shows Form21; the exit button ends the program; the two link labels
 * open the maker's web page and mail.
 */
#include "exam/opening_screen.h"

#include "exam/shared/maker_links.h"
#include "exam/shared/menu_design.h"

namespace exam {

ScreenDesign openingScreenDesign() {
    constexpr Color LinkBack = 0x80C0FF;
    ScreenDesign d = menu::window(7155, 7155, "start");
    // Only this window is fixed in size; the mode selection's design makes no such call.
    d.fixedSize();
    d.add(menu::entryButton("Command4", "进入系统").at(1320, 5760, 1335, 495));
    d.add(menu::exitButton("Command3").at(6360, 6720, 735, 375));
    d.add(webAddressLabel("Label2").at(960, 6720, 2655, 255).back(LinkBack));
    d.add(mailAddressLabel("Label3").at(3720, 6720, 2415, 255).back(LinkBack));
    d.add(rectangle("Line", 1, 1080, 5520, 5760, 6480));
    return d;
}

OpeningScreen::OpeningScreen(Program& program, std::string name)
    : Screen(program, std::move(name), openingScreenDesign()) {
    onClick("Command4", [this] { Command4_Click(); });
    onClick("Command3", [this] { Command3_Click(); });
    onClick("Label2", [this] { Label2_Click(); });
    onClick("Label3", [this] { Label3_Click(); });
}

// The entry button: there is no way back to the start screen afterwards.
void OpeningScreen::Command4_Click() {
    // Unload follows Hide, so the start screen is both hidden and unloaded before Form21 appears.
    Hide();
    Unload();
    form("Form21").Show();
}

// "退出"
void OpeningScreen::Command3_Click() { End(); }

void OpeningScreen::Label2_Click() { openMakerWebPage(*this); }

void OpeningScreen::Label3_Click() { openMakerMail(*this); }

}  // namespace exam
