#include "exam/opening_screen.h"

#include "exam/shared/app_identity.h"
#include "exam/shared/maker_links.h"
#include "exam/shared/platform.h"

namespace exam {

ScreenDesign openingScreenDesign() {
    constexpr Color EntryYellow = 0xC0FFFF;
    constexpr Color ExitOrange = 0x0080FF;
    constexpr Color LinkBack = 0x80C0FF;
    ScreenDesign d;
    d.caption = identity::Title;
    d.clientWidth = 7155;
    d.clientHeight = 7155;
    d.border = WindowBorder::FixedSingle;
    d.minButton = false;
    d.maxButton = false;
    d.picture = "start";
    d.add(button("Command4")
              .text("进入系统")
              .at(1320, 5760, 1335, 495)
              .back(EntryYellow)
              .font(faces::Kai, 12)
              .graphicalStyle());
    d.add(button("Command3")
              .text("退出")
              .at(6360, 6720, 735, 375)
              .back(ExitOrange)
              .font(faces::Kai, 9)
              .graphicalStyle());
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
    Hide();
    Unload();
    form("Form21").Show();
}

// "退出"
void OpeningScreen::Command3_Click() { End(); }

void OpeningScreen::Label2_Click() { ShellOpen(nullptr, identity::WebPage, shellshow::Maximized); }

// The mail program is opened on behalf of this window.
void OpeningScreen::Label3_Click() {
    hWnd();
    ShellOpen(this, identity::MailLink, shellshow::Hidden);
}

}  // namespace exam
