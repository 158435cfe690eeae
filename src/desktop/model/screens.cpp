/*
 * Converts points and margins between Qt's coordinates and a screen's own pixels: each screen
 * keeps its Qt corner, and distances from that corner are multiplied or divided by the screen's
 * scale and rounded. A point on no screen uses the screen given as otherwise.
 */
#include "desktop/model/screens.h"

#include <cmath>

namespace zk::desktop {

namespace {

int rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Rect ScreenArea::pixels() const {
    // The corner stays put and only the size is scaled: at scale 1.5, a screen 1280 wide is 1920
    // pixels wide.
    return {geometry.x, geometry.y, rounded(geometry.width * scale),
            rounded(geometry.height * scale)};
}

const ScreenArea* Screens::named(const std::string& name) const {
    for (const ScreenArea& s : screens_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const ScreenArea* Screens::holding(Point qt) const {
    for (const ScreenArea& s : screens_) {
        if (s.geometry.contains(qt)) return &s;
    }
    return nullptr;
}

Point Screens::toPixels(Point qt, const ScreenArea& otherwise) const {
    const ScreenArea* s = holding(qt);
    if (!s) s = &otherwise;
    const Point from = s->geometry.corner();
    return {from.x + rounded((qt.x - from.x) * s->scale),
            from.y + rounded((qt.y - from.y) * s->scale)};
}

Point Screens::toQt(Point pixels, const ScreenArea& otherwise) const {
    const ScreenArea* s = &otherwise;
    for (const ScreenArea& candidate : screens_) {
        // The last screen whose pixel area holds the point wins; if none holds it, otherwise is
        // used.
        if (candidate.pixels().contains(pixels)) s = &candidate;
    }
    const Point from = s->geometry.corner();
    return {from.x + rounded((pixels.x - from.x) / s->scale),
            from.y + rounded((pixels.y - from.y) / s->scale)};
}

Margins Screens::toQt(const Margins& pixels, const ScreenArea& screen) {
    const auto qt = [&](int length) { return rounded(length / screen.scale); };
    return {qt(pixels.left), qt(pixels.top), qt(pixels.right), qt(pixels.bottom)};
}

}  // namespace zk::desktop
