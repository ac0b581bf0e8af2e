/*
 * A pair of coordinates, (0, 0) by default and compared exactly.
 */
#pragma once

namespace platform::geom {

struct Point {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace platform::geom
