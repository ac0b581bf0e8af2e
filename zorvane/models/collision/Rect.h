#pragma once

namespace zorvane::models::collision {

// A box in scene pixels: left and top edge, width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
};

} // namespace zorvane::models::collision

namespace zorvane::models::collision {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace zorvane::models::collision
