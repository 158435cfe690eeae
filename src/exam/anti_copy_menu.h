#pragma once
// The right-button guard of boxes whose text is not to be copied: instead of
// the box's own edit menu, a one-item menu saying so pops up.
#include <string>
#include <string_view>

#include "exam/shared/screen.h"

namespace exam {

inline constexpr const char* AntiCopyItem = "内容不可复制";

// The screen's "popmenu" with its single item "neirong".
MenuDesign antiCopyPopMenu(std::string itemCaption = AntiCopyItem);

// The MouseDown handler of a guarded box. Only the right button counts: the
// box is switched off and on again so its own menu does not open, then the
// screen's popmenu pops up. The box stays editable.
void AntiCopyMenu(Screen& screen, std::string_view box, const EventArgs& args);

}  // namespace exam
