#include "exam/shared/menu_design.h"

#include "exam/shared/app_identity.h"

namespace exam::menu {

ScreenDesign window(int clientWidth, int clientHeight, std::string picture) {
    ScreenDesign d;
    d.caption = identity::Title;
    d.clientWidth = clientWidth;
    d.clientHeight = clientHeight;
    d.picture = std::move(picture);
    return d;
}

ControlDesign entryButton(std::string name, std::string caption) {
    return button(std::move(name))
        .text(std::move(caption))
        .back(EntryYellow)
        .font(faces::Kai, 12)
        .graphicalStyle();
}

ControlDesign exitButton(std::string name) {
    return button(std::move(name)).text("退出").back(Orange).font(faces::Kai, 9).graphicalStyle();
}

}  // namespace exam::menu
