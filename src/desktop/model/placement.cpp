#include "desktop/model/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zk::desktop {

namespace {

int rounded(double value) { return static_cast<int>(std::lround(value)); }

// The corner of a rectangle of `size` moved inside `area`; where it is
// larger, at the area's corner.
Point cornerInside(Point corner, Size size, const Rect& area) {
    return {std::clamp(corner.x, area.x, std::max(area.x, area.right() - size.width)),
            std::clamp(corner.y, area.y, std::max(area.y, area.bottom() - size.height))};
}

}  // namespace

Rect keptInside(Rect frame, const Rect& area) {
    if (area.empty()) return frame;
    frame.width = std::min(frame.width, area.width);
    frame.height = std::min(frame.height, area.height);
    return Rect::at(cornerInside(frame.corner(), frame.size(), area), frame.size());
}

Rect centred(const Rect& free, Size client, const Margins& margins) {
    const Size frame{client.width + margins.left + margins.right,
                     client.height + margins.top + margins.bottom};
    const Point middle{free.x + (free.width - frame.width) / 2,
                       free.y + (free.height - frame.height) / 2};
    const Point corner = free.empty() ? middle : cornerInside(middle, frame, free);
    return Rect::at(corner + Point{margins.left, margins.top}, client);
}

Point stripCorner(const StripBy& by) {
    const Point at = by.anchorFrame.corner() + by.designOrigin +
                     Point{rounded(by.designDistance.x * by.designScale),
                           rounded(by.designDistance.y * by.designScale)};
    return by.free.empty() ? at : cornerInside(at, by.strip, by.free);
}

std::optional<Fitted> fitted(const Restored& window) {
    const Rect& frame = window.frame;
    if (window.free.empty() || window.free.contains(frame)) return std::nullopt;
    // Moved inside where the window manager moves it, and made smaller by
    // what still reaches beyond. Elsewhere only smaller where it stands, by
    // what reaches beyond the right and bottom edges: made smaller, a
    // window keeps its corner, so what reaches beyond the left and top
    // stays beyond.
    Rect to = keptInside(frame, window.free);
    if (!window.managerMovesWindows) {
        to = frame;
        to.width = std::min(frame.right(), window.free.right()) - frame.x;
        to.height = std::min(frame.bottom(), window.free.bottom()) - frame.y;
    }
    if (to.size() == frame.size() && !window.managerMovesWindows) return std::nullopt;
    const Size client{window.client.width - (frame.width - to.width),
                      window.client.height - (frame.height - to.height)};
    if (to.empty() || client.empty()) return std::nullopt;
    const bool moves = window.managerMovesWindows && to.corner() != frame.corner();
    return Fitted{
        .frameCorner = moves ? to.corner() : frame.corner(), .client = client, .moves = moves};
}

bool MaximisedWatch::counts(bool saysMaximised, bool managerSaysRestores, Size client) {
    if (managerSaysRestores) return saysMaximised;
    watching_ = watching_ || saysMaximised;
    const auto area = [](Size s) { return static_cast<long long>(s.width) * s.height; };
    if (!watching_ || area(client) < area(largest_)) return false;
    largest_ = client;
    return true;
}

Point standApart(Point at, const std::vector<Standing>& others, int titleBar) {
    if (titleBar <= 0) return at;
    for (std::size_t round = 0; round <= others.size(); ++round) {
        const auto near = std::ranges::find_if(others, [&](const Standing& w) {
            const Point apart = w.corner - at;
            return w.counts && std::abs(apart.x) < titleBar && std::abs(apart.y) < titleBar;
        });
        if (near == others.end()) break;
        at = near->corner + Point{titleBar, titleBar};
    }
    return at;
}

}  // namespace zk::desktop
