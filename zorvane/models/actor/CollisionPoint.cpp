#include "zorvane/models/actor/CollisionPoint.h"

namespace zorvane::models::actor {

std::vector<std::shared_ptr<CollisionPoint>> CollisionPoint::freedCollisionPoints;

std::shared_ptr<CollisionPoint> CollisionPoint::get(double x, double y, double normalX, double normalY) {
    if (freedCollisionPoints.empty()) return std::make_shared<CollisionPoint>(x, y, normalX, normalY);
    std::shared_ptr<CollisionPoint> point = std::move(freedCollisionPoints.back());
    freedCollisionPoints.pop_back();
    *point = CollisionPoint(x, y, normalX, normalY);
    return point;
}

void CollisionPoint::free(std::shared_ptr<CollisionPoint> point) { freedCollisionPoints.push_back(std::move(point)); }

void CollisionPoint::resetStatics() { freedCollisionPoints = {}; }

} // namespace zorvane::models::actor
