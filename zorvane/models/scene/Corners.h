#pragma once
#include <string>

namespace zorvane::models::scene {

// Where the four corner pieces of one autotile variant lie in the autotile's image, counted
// in half sub-tiles (x in half sub-tile widths, y in half sub-tile heights), within one frame.
struct Corners {
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    Point tl, tr, bl, br;
    std::string toString() const;
};

} // namespace zorvane::models::scene
