/*
 * Learns each screen's free area from frames that look maximised on it, keyed by screen name, and
 * narrows what the desktop tells by it.
 */
#include "desktop/model/free_areas.h"

namespace zk::desktop {

namespace {

constexpr int Slack = 2;

}  // namespace

bool looksMaximised(const Rect& frame, const Rect& bounds) {
    // The bounds are grown by Slack each way: for bounds {0,0,1920,1080}, the frame
    // {0,0,1920,1040} stands inside and spans the width.
    const Rect within{bounds.x - Slack, bounds.y - Slack, bounds.width + 2 * Slack,
                      bounds.height + 2 * Slack};
    if (frame.empty() || !within.contains(frame)) return false;
    const Rect seen = frame.intersected(bounds);
    return seen.width >= bounds.width - Slack || seen.height >= bounds.height - Slack;
}

Rect FreeAreas::narrowed(const std::string& screen, const Rect& told) const {
    const auto seen = learnt_.find(screen);
    if (seen == learnt_.end()) return told;
    const Rect both = told.intersected(seen->second);
    // With no overlap, what was told stands.
    return both.empty() ? told : both;
}

void FreeAreas::maximisedFrameSeen(const std::string& screen, const Rect& bounds,
                                   const Rect& frame) {
    if (looksMaximised(frame, bounds)) learnt_[screen] = frame.intersected(bounds);
}

}  // namespace zk::desktop
