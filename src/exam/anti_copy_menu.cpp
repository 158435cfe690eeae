/*
 * Makes the anti-copy popup menu and handles right-clicks on guarded boxes.
 */
#include "exam/anti_copy_menu.h"

namespace exam {

MenuDesign antiCopyPopMenu(std::string itemCaption) {
    return MenuDesign{"popmenu", "快捷菜单", {{"neirong", std::move(itemCaption)}}};
}

void AntiCopyMenu(Screen& screen, std::string_view box, const EventArgs& args) {
    // Button 2 is the right button. Any other press is left to the box.
    if (args.button != 2) return;
    ControlRef guarded = screen.ctl(box, args.index);
    guarded.setEnabled(false);
    guarded.setEnabled(true);
    screen.PopupMenu("popmenu");
}

}  // namespace exam
