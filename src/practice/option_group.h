#pragma once
// The chosen member of an option-button array, as chapter study and the
// written-answer chooser read their chapter.
#include <string_view>

#include "exam/shared/screen.h"

namespace practice {

// The Index of the selected option among `count` members, or -1.
inline int selectedOption(exam::Screen& screen, std::string_view array, int count) {
    for (int i = 0; i < count; ++i) {
        if (screen.ctl(array, i).value()) return i;
    }
    return -1;
}

}  // namespace practice
