#pragma once

#include <algorithm>

namespace platform::geom {

// An axis-aligned rectangle in pixels; a width or height of 0 or less makes it empty.
struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0.0 && height > 0.0); }
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    // The common part, or an empty rectangle at (0, 0) when there is none.
    Rectangle intersection(const Rectangle& other) const
    {
        double l = std::max(x, other.x);
        double t = std::max(y, other.y);
        double r = std::min(right(), other.right());
        double b = std::min(bottom(), other.bottom());
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

} // namespace platform::geom
