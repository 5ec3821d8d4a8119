// Points and rectangles; a rectangle's right and bottom edges are exclusive.
#pragma once

#include <algorithm>

namespace tv {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

// Width and height are plain differences because the far edges are exclusive: Rect(3, 3, 31, 4)
// covers columns 3 to 30 of one row.
struct Rect {
    Point a; // top-left, inclusive
    Point b; // bottom-right, exclusive

    constexpr Rect() = default;
    constexpr Rect(int left, int top, int right, int bottom) : a{left, top}, b{right, bottom} {}
    constexpr Rect(Point p1, Point p2) : a(p1), b(p2) {}

    int width() const { return b.x - a.x; }
    int height() const { return b.y - a.y; }
    // Inverted rectangles count as empty too; their width() or height() is negative.
    bool empty() const { return a.x >= b.x || a.y >= b.y; }
    bool contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    Rect& move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Moves both opposite edges, so the width changes by twice dx; negative values shrink and can
    // invert the rectangle.
    Rect& grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Without overlap the result is inverted rather than reset: columns 0 to 5 with 8 to 10 give
    // a.x 8 and b.x 5, which empty() reports.
    Rect& intersect(const Rect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace tv
