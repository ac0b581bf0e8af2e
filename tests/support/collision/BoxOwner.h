#pragma once

#include "zorvane/models/collision/MaskOwner.h"

namespace testing_support {

// A stand-in for an actor in the simple collision mode: a collision box and a group.
struct BoxOwner : zorvane::models::collision::MaskOwner {
    BoxOwner(float x, float y, float width, float height, int group = 3)
        : x(x), y(y), width(width), height(height), group(group) {}
    float maskX() const override { return x; }
    float maskY() const override { return y; }
    float maskWidth() const override { return width; }
    float maskHeight() const override { return height; }
    int maskGroupID() const override { return group; }
    zorvane::models::collision::Point maskOffset() const override { return offset; }

    float x;
    float y;
    float width;
    float height;
    int group;
    zorvane::models::collision::Point offset;
};

} // namespace testing_support
