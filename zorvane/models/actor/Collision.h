#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zorvane/lang/Object.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/models/collision/Rect.h"

class b2Contact;
class b2Fixture;

namespace physics {
class BodyOwner;
}
namespace zorvane::models::collision {
class Mask;
}

namespace zorvane::models::actor {

// Tells a collision listener that one actor touches another: through which shapes, on which
// sides, what kind of thing was hit and where. In physics mode a record lives in its actor's
// collision table while its contact lasts; simple-mode records and side-swapped copies come
// from the record pool. A listener must not keep a record beyond its dispatch.
class Collision : public lang::Object {
public:
    bool thisFromTop = false;
    bool thisFromLeft = false;
    bool thisFromBottom = false;
    bool thisFromRight = false;
    bool thisCollidedWithActor = false;
    bool thisCollidedWithTile = false;
    bool thisCollidedWithSensor = false;
    bool thisCollidedWithTerrain = false;
    bool otherFromTop = false;
    bool otherFromLeft = false;
    bool otherFromBottom = false;
    bool otherFromRight = false;
    bool otherCollidedWithActor = false;
    bool otherCollidedWithTile = false;
    bool otherCollidedWithSensor = false;
    bool otherCollidedWithTerrain = false;
    // Shared with the side-swapped twin.
    std::shared_ptr<PointList> points = std::make_shared<PointList>();
    // The actors, shapes and masks are not owned: they outlive the record, which goes when its
    // contact ends or its masks stop overlapping. A physics record whose contact ends while a
    // listener holds it loses its shapes (null), which may be freed next.
    physics::BodyOwner* thisActor = nullptr;
    physics::BodyOwner* otherActor = nullptr;
    b2Fixture* thisShape = nullptr;
    b2Fixture* otherShape = nullptr;
    physics::BodyOwner* actorA = nullptr; // fixed pair order, does not turn with the side
    physics::BodyOwner* actorB = nullptr;
    collision::Mask* maskA = nullptr;
    collision::Mask* maskB = nullptr;
    int groupA = 0;
    int groupB = 0;
    collision::Rect bounds;
    bool useBounds = false;
    bool remove = false;
    bool solidCollision = false;
    // The twin is kept alive by whoever files it; a weak link keeps a linked pair from
    // owning each other.
    std::weak_ptr<Collision> linkedCollision;
    // The side-swapped copy that a scene dispatch is handing out for this record, if any; it
    // names the same shapes and must lose them with this record.
    std::weak_ptr<Collision> dispatchCopy;

    // The contact ended under a listener: this record and the copy being dispatched for it no
    // longer name their shapes, which may be freed next.
    void forgetShapes();
    // Clears everything but the groups. When the point list is shared with a twin, this record
    // takes a fresh empty list instead of emptying the twin's points.
    void clear();
    // Fills other as this record seen from the other side and links the two; returns other
    // (null for a null other).
    std::shared_ptr<Collision> switchData(const std::shared_ptr<Collision>& other);
    // The same view without linking this record to it: a copy made for one dispatch links back
    // to its source only, so the source keeps its own twin.
    void fillSwapped(Collision& other) const;

    static std::shared_ptr<Collision> get();
    static void recycle(std::shared_ptr<Collision> collision);

    // The response text for the groups of two actor types or groups (anything else stands for
    // group -1), stored in both orders. "sensor" makes the two groups pass through each other
    // while still reporting their collisions.
    static void addResponse(const std::shared_ptr<lang::Object>& a, const std::shared_ptr<lang::Object>& b,
                            const std::string& text);
    // The response for this pair, or null when none was added.
    static const std::string* responseFor(int groupA, int groupB);
    // Disables the contact for this update when its bodies' groups have the "sensor" response.
    static void preSolve(b2Contact& contact);

    static void resetStatics();

    static std::vector<std::shared_ptr<Collision>> recycledCollisions;
    static std::unordered_map<int, std::unordered_map<int, std::string>> collisionResponses;
};

} // namespace zorvane::models::actor
