#include "desktop/model/free_areas.h"

namespace zk::desktop {

Rect FreeAreas::narrowed(const std::string& screen, const Rect& told) const {
    const auto seen = largest_.find(screen);
    if (seen == largest_.end()) return told;
    const Rect both = told.intersected(seen->second);
    return both.empty() ? told : both;
}

void FreeAreas::maximisedFrameSeen(const std::string& screen, const Rect& bounds,
                                   const Rect& frame) {
    const Rect seen = frame.intersected(bounds);
    if (seen.empty()) return;
    Rect& largest = largest_[screen];
    if (seen.area() > largest.area()) largest = seen;
}

}  // namespace zk::desktop
