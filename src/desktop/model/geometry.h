#pragma once
// Points, sizes and rectangles on the desktop, in plain C++. A rectangle's
// right and bottom are where it ends: the first column and row outside it.
#include <algorithm>

namespace zk::desktop {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
    Point operator+(Point p) const { return {x + p.x, y + p.y}; }
    Point operator-(Point p) const { return {x - p.x, y - p.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// How far a window manager's frame reaches beyond the window it holds.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;

    static Rect at(Point corner, Size size) {
        return {corner.x, corner.y, size.width, size.height};
    }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    Point corner() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
    Rect intersected(const Rect& r) const {
        const int left = std::max(x, r.x);
        const int top = std::max(y, r.y);
        const int w = std::min(right(), r.right()) - left;
        const int h = std::min(bottom(), r.bottom()) - top;
        return w > 0 && h > 0 ? Rect{left, top, w, h} : Rect{};
    }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
};

}  // namespace zk::desktop
