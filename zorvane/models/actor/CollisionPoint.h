#pragma once

#include <memory>
#include <vector>

#include "zorvane/lang/Object.h"

namespace zorvane::models::actor {

// One contact point of a collision record: world position in metres and the contact's unit
// normal, pointing from the body of the contact's fixture A towards that of fixture B.
class CollisionPoint : public lang::Object {
public:
    CollisionPoint(double x, double y, double normalX, double normalY)
        : x(x), y(y), normalX(normalX), normalY(normalY) {}

    double x;
    double y;
    double normalX;
    double normalY;

    // The last freed point, or a new one, with the four values set.
    static std::shared_ptr<CollisionPoint> get(double x, double y, double normalX, double normalY);
    // A point already freed (or null) is ignored.
    static void free(std::shared_ptr<CollisionPoint> point);
    static void resetStatics();

    static std::vector<std::shared_ptr<CollisionPoint>> freedCollisionPoints;
};

using PointList = std::vector<std::shared_ptr<CollisionPoint>>;

} // namespace zorvane::models::actor
