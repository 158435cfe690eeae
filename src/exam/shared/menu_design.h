#pragma once
// What the three menus (the start screen, the mode selection and the
// practice menu) look like alike: the program's title over a picture, yellow
// buttons that lead on, an orange "退出", and the maker's labels of
// maker_links.h. Each menu places them and adds its own.
#include <string>

#include "exam/shared/design.h"

namespace exam::menu {

inline constexpr Color EntryYellow = 0xC0FFFF;
inline constexpr Color Orange = 0x0080FF;

// The window of a menu, titled with the program's name.
ScreenDesign window(int clientWidth, int clientHeight, std::string picture);
// A button that leads on: Kai 12 on yellow.
ControlDesign entryButton(std::string name, std::string caption);
// "退出": Kai 9 on orange.
ControlDesign exitButton(std::string name);

}  // namespace exam::menu
