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
    // Within a pixel or two: Qt's coordinates are the screen's pixels
    // divided and rounded.
    constexpr int Slack = 2;
    const bool across = seen.width >= bounds.width - Slack;
    const bool down = seen.height >= bounds.height - Slack;
    if (seen.empty() || !(across || down)) return;
    Rect& largest = largest_[screen];
    if (seen.area() > largest.area()) largest = seen;
}

}  // namespace zk::desktop
