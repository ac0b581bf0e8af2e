/*
 * Supplies reusable collision records, produces the same record as seen from the other side, and
 * stores how pairs of groups respond to each other. A record is taken with get, filled by its user
 * and handed back through recycle, which clears it before pooling. The pool and the response table
 * are static and last until resetStatics. preSolve reads the table for a contact's two bodies and
 * may switch that contact off.
 */
#include "zorvane/models/actor/Collision.h"

#include <box2d/box2d.h>

#include "physics/BodyExtras.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Group.h"

namespace zorvane::models::actor {

std::vector<std::shared_ptr<Collision>> Collision::recycledCollisions;
std::unordered_map<int, std::unordered_map<int, std::string>> Collision::collisionResponses;

void Collision::clear() {
    for (bool* flag : {&thisFromTop, &thisFromLeft, &thisFromBottom, &thisFromRight, &thisCollidedWithActor,
                       &thisCollidedWithTile, &thisCollidedWithSensor, &thisCollidedWithTerrain, &otherFromTop,
                       &otherFromLeft, &otherFromBottom, &otherFromRight, &otherCollidedWithActor,
                       &otherCollidedWithTile, &otherCollidedWithSensor, &otherCollidedWithTerrain, &useBounds, &remove,
                       &solidCollision}) {
        *flag = false;
    }
    // A twin that shares the list may still be filed: it keeps its points.
    if (points.use_count() == 1) {
        // No other record holds the list, so it can be emptied in place and reused.
        points->clear();
    } else {
        points = std::make_shared<PointList>();
    }
    thisActor = otherActor = actorA = actorB = nullptr;
    thisShape = otherShape = nullptr;
    maskA = maskB = nullptr;
    bounds = {};
    linkedCollision.reset();
    dispatchCopy.reset();
}

void Collision::forgetShapes()
{
    thisShape = otherShape = nullptr;
    // The link is weak: a copy that is already gone needs nothing.
    if (auto copy = dispatchCopy.lock()) copy->thisShape = copy->otherShape = nullptr;
}

std::shared_ptr<Collision> Collision::switchData(const std::shared_ptr<Collision>& other) {
    if (!other) return nullptr;
    fillSwapped(*other);
    // Both links are weak, so the caller must keep the two records alive. This record must itself
    // be held by a shared_ptr for shared_from_this to work.
    other->linkedCollision = std::dynamic_pointer_cast<Collision>(shared_from_this());
    linkedCollision = other;
    return other;
}

// Every this/other pair changes places, so a hit from this record's top becomes otherFromTop in o.
// The A and B fields keep their order, and the point list is shared, not copied. o must be a
// different record, because the first assignments would otherwise overwrite values that are read
// further down.
void Collision::fillSwapped(Collision& o) const {
    o.thisFromTop = otherFromTop;
    o.thisFromLeft = otherFromLeft;
    o.thisFromBottom = otherFromBottom;
    o.thisFromRight = otherFromRight;
    o.thisCollidedWithActor = otherCollidedWithActor;
    o.thisCollidedWithTile = otherCollidedWithTile;
    o.thisCollidedWithSensor = otherCollidedWithSensor;
    o.thisCollidedWithTerrain = otherCollidedWithTerrain;
    o.otherFromTop = thisFromTop;
    o.otherFromLeft = thisFromLeft;
    o.otherFromBottom = thisFromBottom;
    o.otherFromRight = thisFromRight;
    o.otherCollidedWithActor = thisCollidedWithActor;
    o.otherCollidedWithTile = thisCollidedWithTile;
    o.otherCollidedWithSensor = thisCollidedWithSensor;
    o.otherCollidedWithTerrain = thisCollidedWithTerrain;
    o.thisActor = otherActor;
    o.otherActor = thisActor;
    o.thisShape = otherShape;
    o.otherShape = thisShape;
    o.points = points;
    o.actorA = actorA;
    o.actorB = actorB;
    o.maskA = maskA;
    o.maskB = maskB;
    o.groupA = groupA;
    o.groupB = groupB;
    o.useBounds = useBounds;
    o.solidCollision = solidCollision;
}

// A pooled record still has the groupA and groupB of its last use, since clear leaves them, so the
// caller must set both.
std::shared_ptr<Collision> Collision::get() {
    if (recycledCollisions.empty()) return std::make_shared<Collision>();
    std::shared_ptr<Collision> collision = std::move(recycledCollisions.back());
    recycledCollisions.pop_back();
    return collision;
}

// The record must not be null, nor be handed in twice, or get would give the same object to two
// users.
void Collision::recycle(std::shared_ptr<Collision> collision) {
    collision->clear();
    recycledCollisions.push_back(std::move(collision));
}

namespace {

int responseGroupOf(const std::shared_ptr<lang::Object>& object) {
    if (auto type = std::dynamic_pointer_cast<ActorType>(object)) return type->groupID;
    if (auto group = std::dynamic_pointer_cast<Group>(object)) return group->ID;
    return -1;
}

} // namespace

void Collision::addResponse(const std::shared_ptr<lang::Object>& a, const std::shared_ptr<lang::Object>& b,
                            const std::string& text) {
    const int groupA = responseGroupOf(a);
    const int groupB = responseGroupOf(b);
    // Storing both orders lets responseFor make a single lookup: groups 3 and 5 fill [3][5] and
    // [5][3]. A later call for the same pair replaces the text.
    collisionResponses[groupA][groupB] = text;
    collisionResponses[groupB][groupA] = text;
}

// Uses find, as indexing would add empty rows for unknown groups. The pointer leads into the
// table, so it must not be kept past resetStatics.
const std::string* Collision::responseFor(int groupA, int groupB) {
    auto row = collisionResponses.find(groupA);
    if (row == collisionResponses.end()) return nullptr;
    auto cell = row->second.find(groupB);
    return cell == row->second.end() ? nullptr : &cell->second;
}

void Collision::preSolve(b2Contact& contact) {
    if (collisionResponses.empty()) return;
    // Body groups decide here; fixture groups play no part.
    const std::string* response = responseFor(physics::bodyGroup(contact.GetFixtureA()->GetBody()),
                                              physics::bodyGroup(contact.GetFixtureB()->GetBody()));
    // The library enables the contact again at its next update.
    if (response != nullptr && *response == "sensor") contact.SetEnabled(false);
}

void Collision::resetStatics() {
    recycledCollisions = {};
    collisionResponses = {};
}

} // namespace zorvane::models::actor
