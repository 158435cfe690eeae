#include "exam/shared/maker_links.h"

#include "exam/shared/app_identity.h"
#include "exam/shared/platform.h"
#include "exam/shared/screen.h"

namespace exam {

namespace {

std::string webAddressCaption() { return std::string("岚朴网址：") + identity::WebAddress; }
std::string mailAddressCaption() { return std::string("联系邮箱：") + identity::MailAddress; }

ControlDesign makerLink(std::string name, std::string caption) {
    constexpr Color LinkBlue = 0xC00000;
    return label(std::move(name))
        .text(std::move(caption))
        .fore(LinkBlue)
        .font(faces::Song, 9)
        .underline()
        .link();
}

}  // namespace

ControlDesign webAddressLabel(std::string name) {
    return makerLink(std::move(name), webAddressCaption());
}
ControlDesign mailAddressLabel(std::string name) {
    return makerLink(std::move(name), mailAddressCaption());
}

void openMakerWebPage(Screen& clicked) {
    clicked.ShellOpen(nullptr, identity::WebPage, shellshow::Maximized);
}

// The mail program is given the window's handle, as its owner.
void openMakerMail(Screen& clicked) {
    clicked.hWnd();
    clicked.ShellOpen(&clicked, identity::MailLink, shellshow::Hidden);
}

}  // namespace exam
