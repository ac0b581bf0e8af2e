/*
 * Hands out spare records by moving ownership between the pool and the caller, making a new one
 * when the pool is empty.
 */
#include "zorvane/models/collision/CollisionInfo.h"

namespace zorvane::models::collision {

std::vector<std::unique_ptr<CollisionInfo>> CollisionInfo::infoArray;

std::unique_ptr<CollisionInfo> CollisionInfo::getCollisionInfo() {
    if (infoArray.empty()) return std::make_unique<CollisionInfo>();
    std::unique_ptr<CollisionInfo> info = std::move(infoArray.back());
    infoArray.pop_back();
    return info;
}

void CollisionInfo::recycle(std::unique_ptr<CollisionInfo> info) {
    // Dropping null here keeps getCollisionInfo from handing one out.
    if (info) infoArray.push_back(std::move(info));
}

void CollisionInfo::resetStatics() { infoArray.clear(); }

} // namespace zorvane::models::collision
