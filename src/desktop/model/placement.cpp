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

Rect BoxPlacement::shown(const Rect& free, Size client, const Margins& margins) {
    placed_ = centred(free, client, margins);
    return *placed_;
}

void BoxPlacement::moved(Point standsAt, Size client) {
    // The platform may put a box a thin frame's width off the place asked
    // for, and report it so for a moment on its way there: only where it
    // stands last counts, and only a move further than that.
    constexpr int FrameWidth = 4;
    if (!placed_ || client != placed_->size()) return;
    movedByLearner_ = std::abs(standsAt.x - placed_->x) > FrameWidth ||
                      std::abs(standsAt.y - placed_->y) > FrameWidth;
}

std::optional<Rect> BoxPlacement::resized(const Rect& free, Size client, const Margins& margins) {
    if (!placed_ || movedByLearner_) return std::nullopt;
    return shown(free, client, margins);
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

bool fills(const Rect& frame, const Rect& free) {
    constexpr int Slack = 2;
    return !free.empty() && std::abs(frame.x - free.x) <= Slack &&
           std::abs(frame.y - free.y) <= Slack && std::abs(frame.right() - free.right()) <= Slack &&
           std::abs(frame.bottom() - free.bottom()) <= Slack;
}

// ---------------------------------------------------------------- through maximise and restore

namespace {

Rect freeArea(const WindowSight& now, const FreeAreas& areas) {
    return areas.narrowed(now.screen, now.told);
}

}  // namespace

void RestoreWatch::mapped() {
    filled_ = false;
    wasMaximised_ = false;
    fitting_ = 0;
}

bool RestoreWatch::onNotedScreen(const WindowSight& now) const {
    return now.screen == screen_ && now.bounds == bounds_ && now.told == told_;
}

bool RestoreWatch::maximised(const WindowSight& now, const FreeAreas& areas) const {
    if (!now.saysMaximised) return false;
    if (now.manager.saysRestores) return true;
    const bool filled = filled_ && onNotedScreen(now);
    return !filled || fills(now.frame, freeArea(now, areas));
}

void RestoreWatch::note(const WindowSight& now, FreeAreas& areas) {
    if (!onNotedScreen(now)) {
        screen_ = now.screen;
        bounds_ = now.bounds;
        told_ = now.told;
        filled_ = false;
    }
    if (!now.saysMaximised) {
        filled_ = false;
        return;
    }
    if (!now.manager.tellsWorkArea) areas.maximisedFrameSeen(now.screen, now.bounds, now.frame);
    // Asked before it is filled: a frame that fills the free area again
    // after it was restored is maximised again. Its size is taken at every
    // change: the state may come before the size, and the next step after
    // a restore.
    if (maximised(now, areas)) {
        wasMaximised_ = true;
        maximisedSize_ = now.clientPixels;
    }
    filled_ = filled_ || fills(now.frame, freeArea(now, areas));
}

RestoreWatch::Steps RestoreWatch::step(const WindowSight& now, const FreeAreas& areas) {
    Steps steps;
    const bool maximisedNow = maximised(now, areas);
    const bool restored = wasMaximised_ && !maximisedNow;
    wasMaximised_ = maximisedNow;
    if (maximisedNow) {
        fitting_ = 0;
        maximisedSize_ = now.clientPixels;
        return steps;
    }
    if (restored) {
        fitting_ = ++rounds_;
        answers_ = 0;
        fittedSize_ = {};
        steps.tellRestored = now.saysMaximised;
        steps.askRound = fitting_;
    }
    if (fitting_) fitNewSize(steps, now, areas);
    return steps;
}

void RestoreWatch::fitNewSize(Steps& steps, const WindowSight& now, const FreeAreas& areas) {
    if (now.clientPixels == fittedSize_) return;
    fittedSize_ = now.clientPixels;
    steps.fit = fitted({.frame = now.frame,
                        .client = now.client,
                        .free = freeArea(now, areas),
                        .managerMovesWindows = now.manager.movesWindows});
}

RestoreWatch::Steps RestoreWatch::answered(unsigned round, const WindowSight& now,
                                           const FreeAreas& areas) {
    Steps steps;
    if (!fitting_ || round != fitting_) return steps;
    // Maximised again before the answer came (the desktop may say restored
    // for a moment as it maximises a window): the restore is over, and a
    // fit now would restore the window for good.
    if (maximised(now, areas)) {
        fitting_ = 0;
        return steps;
    }
    fitNewSize(steps, now, areas);
    if (now.clientPixels == maximisedSize_ && ++answers_ < 3) {
        steps.askRound = round;
    } else {
        fitting_ = 0;
    }
    return steps;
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
