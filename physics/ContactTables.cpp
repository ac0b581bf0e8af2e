#include "physics/BodyOwner.h"
#include "zorvane/models/actor/Collision.h"

namespace physics {

void ContactTables::removeContact(int key) {
    using zorvane::models::actor::CollisionPoint;
    auto record = collisions.find(key);
    if (record != collisions.end()) {
        // A listener may still hold the record while the contact ends under it (a body removed
        // by the dispatch): its shapes may be freed next, so it no longer names them.
        record->second->forgetShapes();
        // The record itself is dropped, not pooled; its points go back last first, so the next
        // point taken is the record's first.
        auto& points = *record->second->points;
        while (!points.empty()) {
            CollisionPoint::free(std::move(points.back()));
            points.pop_back();
        }
        collisions.erase(record);
        collisionsCount -= 1;
    }
    if (contacts.erase(key) > 0) contactCount -= 1;
}

} // namespace physics
