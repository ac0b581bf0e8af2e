#pragma once

#include <memory>
#include <vector>

namespace zorvane::models::collision {

class Mask;

// A pooled record of an overlap between two masks and a projection interval on an axis.
class CollisionInfo {
public:
    float max = 0.0f;
    float min = 0.0f;
    Mask* maskA = nullptr; // not owned
    Mask* maskB = nullptr; // not owned
    bool solidCollision = true;

    void reset() { *this = CollisionInfo(); }

    // Last in, first out; a pooled record keeps the values it was recycled with.
    static std::unique_ptr<CollisionInfo> getCollisionInfo();
    // Not reset and not searched for: hand a record back once.
    static void recycle(std::unique_ptr<CollisionInfo> info);
    static void resetStatics();

    static std::vector<std::unique_ptr<CollisionInfo>> infoArray;
};

} // namespace zorvane::models::collision
