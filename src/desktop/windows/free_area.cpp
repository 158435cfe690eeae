/*
 * Keeps, for each screen by name, the largest frame seen of a maximised window, and narrows the
 * screen's available geometry by it; also fits a rectangle into an area. The record is one static
 * map, filled by maximisedFrameSeen and read by freeArea.
 */
#include "desktop/windows/free_area.h"

#include <QScreen>
#include <QString>
#include <algorithm>
#include <map>

namespace zk::desktop {

namespace {

std::map<QString, QRect>& maximisedFrames() {
    static std::map<QString, QRect> frames;
    return frames;
}

}  // namespace

QRect freeArea(const QScreen& screen) {
    QRect area = screen.availableGeometry();
    const auto seen = maximisedFrames().find(screen.name());
    // Narrowed only where they overlap: a disjoint frame would leave an empty area, so the told
    // one stands.
    if (seen != maximisedFrames().end() && area.intersects(seen->second)) area &= seen->second;
    return area;
}

void maximisedFrameSeen(const QScreen& screen, const QRect& frame) {
    // Clipped to the screen first; a frame wholly off it is invalid and ignored.
    const QRect seen = frame & screen.geometry();
    if (!seen.isValid()) return;
    QRect& largest = maximisedFrames()[screen.name()];
    // Widened to 64 bits so that large sizes cannot overflow int; a seen 1920x1040 replaces a kept
    // 1920x1000.
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    if (!largest.isValid() || area(seen) > area(largest)) largest = seen;
}

QRect inside(QRect r, const QRect& area) {
    if (!area.isValid()) return r;
    // Shrunk before clamping so the clamp's upper bound never falls below its lower one: an area
    // at x 0 100 wide and r 120 wide at x 50 give width 100 and x clamped into 0..0.
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

}  // namespace zk::desktop
