/*
 * Turns the contacts filed in an actor's tables into collision records seen from that actor's
 * side. A contact whose key has no record yet gets a new one, with its shapes, owners, points and
 * flags filled in together; a contact already recorded only has its points brought up to date.
 * Both paths read the contact through the same two helpers, so they agree on which manifold slots
 * count. Points come from the CollisionPoint pool and go back to it when a contact loses some.
 */
#include "zorvane/models/actor/ContactRecords.h"

#include <box2d/box2d.h>

#include "physics/BodyExtras.h"
#include "zorvane/models/actor/Collision.h"

namespace zorvane::models::actor {

namespace {

struct Slot {
    double x;
    double y;
};

// The contact's world points. The manifold is cleared first: the library fills only the
// slots the contact has, and a slot left over from another contact must not read as a point.
b2WorldManifold worldManifoldOf(b2Contact& contact) {
    b2WorldManifold manifold;
    manifold.normal.SetZero();
    for (b2Vec2& point : manifold.points) point.SetZero();
    contact.GetWorldManifold(&manifold);
    return manifold;
}

// The slots the contact's manifold fills: a point on the world's x or y axis is a point like
// any other.
int filledSlots(const b2Contact& contact) { return contact.GetManifold()->pointCount; }

// Flags for both bodies follow from the one normal, its sign turned for B's body. If this record's
// body is A and rests on B, n is (0, 1): A gets 1 and thisFromBottom is set, B gets -1 and
// otherFromTop is set.
void setSideFlags(Collision& record, const b2Body* fixtureABody, const b2Body* fixtureBBody, b2Vec2 n) {
    struct Side {
        const b2Body* body;
        bool& fromBottom;
        bool& fromTop;
        bool& fromLeft;
        bool& fromRight;
    };
    const Side sides[] = {
        {record.thisShape->GetBody(), record.thisFromBottom, record.thisFromTop, record.thisFromLeft,
         record.thisFromRight},
        {record.otherShape->GetBody(), record.otherFromBottom, record.otherFromTop, record.otherFromLeft,
         record.otherFromRight},
    };
    for (const Side& side : sides) {
        // World y grows downwards: the normal points from A's body towards B's.
        float sign = side.body == fixtureABody ? 1.0f : side.body == fixtureBBody ? -1.0f : 0.0f;
        if (sign == 0.0f) continue;
        // The comparisons are strict, so a zero component sets neither of its two sides. Flags are
        // only ever added, so calls for further points cannot undo earlier ones.
        side.fromBottom = side.fromBottom || sign * n.y > 0.0f;
        side.fromTop = side.fromTop || sign * n.y < 0.0f;
        side.fromLeft = side.fromLeft || sign * n.x < 0.0f;
        side.fromRight = side.fromRight || sign * n.x > 0.0f;
    }
}

// The flags are crossed: what the other shape is decides the thisCollidedWith flags, and the
// reverse.
void setKindFlags(Collision& record) {
    auto kinds = [](const b2Fixture* shape, const physics::BodyOwner* owner, bool& withActor, bool& withTerrain,
                    bool& withTile) {
        // A fixture without an owner sets none of the three kinds, but the sensor flags below are
        // still taken from its shape.
        if (owner == nullptr) return;
        const int group = physics::bodyGroup(shape->GetBody());
        const bool terrainRegion = owner->ownerKind() == physics::OwnerKind::TerrainRegion;
        // Terrain is told by the owner's kind and tiles by the body's group, so a terrain region
        // must be ruled out here by kind as well as by group.
        withActor = withActor || (group != physics::REGION_ID && group != physics::TERRAIN_ID && !terrainRegion);
        withTerrain = withTerrain || terrainRegion;
        withTile = withTile || group == physics::TERRAIN_ID;
    };
    kinds(record.otherShape, record.otherActor, record.thisCollidedWithActor, record.thisCollidedWithTerrain,
          record.thisCollidedWithTile);
    kinds(record.thisShape, record.thisActor, record.otherCollidedWithActor, record.otherCollidedWithTerrain,
          record.otherCollidedWithTile);
    record.thisCollidedWithSensor = record.thisCollidedWithSensor || record.otherShape->IsSensor();
    record.otherCollidedWithSensor = record.otherCollidedWithSensor || record.thisShape->IsSensor();
}

std::shared_ptr<Collision> makeRecord(physics::BodyOwner& self, b2Contact& contact) {
    auto record = std::make_shared<Collision>();
    b2Fixture* fixtureA = contact.GetFixtureA();
    b2Fixture* fixtureB = contact.GetFixtureB();
    physics::BodyOwner* a1 = physics::ownerOf(fixtureA);
    physics::BodyOwner* a2 = physics::ownerOf(fixtureB);
    // The contact must involve self: when self does not own fixture A, it is taken to own fixture
    // B without a check.
    const bool selfIsA = a1 == &self;
    record->otherActor = selfIsA ? a2 : a1;
    record->thisShape = selfIsA ? fixtureA : fixtureB;
    record->otherShape = selfIsA ? fixtureB : fixtureA;
    record->thisActor = &self;
    record->actorA = a1;
    record->actorB = a2;

    const b2WorldManifold manifold = worldManifoldOf(contact);
    const int filled = filledSlots(contact);
    const bool sensor = record->thisShape->IsSensor() || record->otherShape->IsSensor();
    // When this actor's own shape is a sensor, the loop is skipped, so the record gets neither
    // points nor side flags.
    for (int i = 0; i < filled && !record->thisShape->IsSensor(); ++i) {
        const b2Vec2& slot = manifold.points[i];
        record->points->push_back(CollisionPoint::get(slot.x, slot.y, manifold.normal.x, manifold.normal.y));
        setSideFlags(*record, fixtureA->GetBody(), fixtureB->GetBody(), manifold.normal);
    }
    // A sensor contact has no points: its record tells what was touched, on neither side.
    if (filled > 0 || sensor) setKindFlags(*record);
    return record;
}

// Overwrites the existing point objects in place, so whoever shares them sees the new values too.
// Going from two points to one, the first is rewritten and the second goes back to the pool.
void refreshPoints(Collision& record, b2Contact& contact) {
    const b2WorldManifold manifold = worldManifoldOf(contact);
    PointList& points = *record.points;
    size_t taken = 0;
    const int filled = record.thisShape->IsSensor() ? 0 : filledSlots(contact);
    for (int i = 0; i < filled; ++i) {
        const b2Vec2& slot = manifold.points[i];
        if (taken < points.size()) {
            *points[taken] = CollisionPoint(slot.x, slot.y, manifold.normal.x, manifold.normal.y);
        } else {
            points.push_back(CollisionPoint::get(slot.x, slot.y, manifold.normal.x, manifold.normal.y));
        }
        ++taken;
    }
    while (points.size() > taken) {
        CollisionPoint::free(std::move(points.back()));
        points.pop_back();
    }
}

} // namespace

void updateContactRecords(physics::BodyOwner& self, physics::ContactTables& tables) {
    // With no contacts counted, the existing records are left as they are; nothing here removes a
    // record whose contact has gone.
    if (tables.contactCount <= 0) return;
    for (const auto& [key, contact] : tables.contacts) {
        auto existing = tables.collisions.find(key);
        if (existing != tables.collisions.end()) {
            refreshPoints(*existing->second, *contact);
            continue;
        }
        tables.collisions[key] = makeRecord(self, *contact);
        // Counted only on insertion, so that the count stays in step with the table.
        tables.collisionsCount += 1;
    }
}

} // namespace zorvane::models::actor
