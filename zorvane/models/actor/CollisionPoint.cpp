#include "zorvane/models/actor/CollisionPoint.h"

#include <algorithm>

namespace zorvane::models::actor {

std::vector<std::shared_ptr<CollisionPoint>> CollisionPoint::freedCollisionPoints;

std::shared_ptr<CollisionPoint> CollisionPoint::get(double x, double y, double normalX, double normalY) {
    if (freedCollisionPoints.empty()) return std::make_shared<CollisionPoint>(x, y, normalX, normalY);
    std::shared_ptr<CollisionPoint> point = std::move(freedCollisionPoints.back());
    freedCollisionPoints.pop_back();
    *point = CollisionPoint(x, y, normalX, normalY);
    return point;
}

void CollisionPoint::free(std::shared_ptr<CollisionPoint> point)
{
    // A point shared by a record and its side-swapped twin may be handed back by both: listed
    // twice, it would be given out to two records at once.
    if (!point) return;
    if (std::find(freedCollisionPoints.begin(), freedCollisionPoints.end(), point) != freedCollisionPoints.end()) return;
    freedCollisionPoints.push_back(std::move(point));
}

void CollisionPoint::resetStatics() { freedCollisionPoints = {}; }

} // namespace zorvane::models::actor
