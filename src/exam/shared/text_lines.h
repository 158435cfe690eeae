#pragma once
// Multi-line texts the program assembles (part views, answer keys, reference
// answers) join their items with CR LF, with none after the last item; an
// empty item keeps its (empty) line.
#include <string>
#include <vector>

namespace exam {

inline std::string joinLines(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += items[i];
    }
    return text;
}

}  // namespace exam
