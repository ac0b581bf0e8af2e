/*
 * Keeps an actor's contact lists and turns touching pairs into collision records that go to
 * whenCollided listeners and then to the engine. Physics contacts are stored by key and refreshed
 * into collisions by handleCollisions(), while simple collisions go through addCollision() into
 * numbered slots that handleCollisionsSimple() walks. The slots are kept current by marking:
 * clearCollisionInfoList() marks them all, addCollision() clears the mark on pairs that still
 * touch, and disposeRemovedCollisionInfo() erases the rest. Listeners may destroy either actor, so
 * both dispatch loops check state again before each record.
 */
#include "zorvane/models/Actor.h"

#include "zorvane/Engine.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/actor/ContactRecords.h"

#include <vector>

namespace zorvane::models {

namespace {

// A null owner, or one that is not an Actor, gives null.
std::shared_ptr<Actor> actorOf(physics::BodyOwner* owner)
{
    auto* actor = dynamic_cast<Actor*>(owner);
    return actor ? actor->self() : nullptr;
}

// A record goes to listeners only while both its sides take part in collisions.
bool dispatchable(const actor::Collision& record)
{
    return record.thisActor != nullptr && record.otherActor != nullptr && record.thisActor->collisionsHandled() &&
           record.otherActor->collisionsHandled();
}

} // namespace

void Actor::addContact(b2Contact* contact, int key)
{
    // destroy() sets the flag before it ends contacts and empties the maps, so a contact reported
    // during teardown cannot refill them.
    if (destroyed) return;
    contacts[key] = contact;
    contactCount += 1;
}

// Hands each record's points back through CollisionPoint::free before the maps drop the records.
// Every record in collisions must be non-null and have a points list, since both are dereferenced
// unchecked. The counters are left alone; destroy() zeroes them itself.
void Actor::releaseCollisionRecords()
{
    for (auto& [key, record] : collisions) {
        auto& points = *record->points;
        while (!points.empty()) {
            actor::CollisionPoint::free(std::move(points.back()));
            points.pop_back();
        }
    }
    collisions.clear();
    simpleCollisions.clear();
}

void Actor::addRegionContact(b2Contact* contact, int key)
{
    if (!destroyed) regionContacts[key] = contact;
}

void Actor::removeRegionContact(int key) { regionContacts.erase(key); }

void Actor::handleCollisions()
{
    // Both counts must be zero to skip: records left over after the last contact has gone still
    // need the refresh below.
    if (contactCount == 0 && collisionsCount == 0) return;
    actor::updateContactRecords(*this, *this);
    if (collisionsCount <= 0) return;
    // Holds a reference to this actor, so a listener that drops the last outside one cannot free
    // it in mid-loop.
    auto keep = self();
    auto game = engine.lock();
    // Listeners may end contacts (killing either actor): each record is looked up again
    // before it goes out, so a record whose contact ended meanwhile is not dispatched.
    std::vector<int> keys;
    keys.reserve(collisions.size());
    for (const auto& [key, record] : collisions) keys.push_back(key);
    for (int key : keys) {
        if (destroyed) return;
        auto found = collisions.find(key);
        if (found == collisions.end()) continue;
        std::shared_ptr<actor::Collision> record = found->second;
        if (!record || !dispatchable(*record)) continue;
        lastCollided = actorOf(record->otherActor);
        event::dispatch(whenCollided, {lang::Value(record)});
        // Tested again because the dispatch just above may have destroyed this actor.
        if (game && !destroyed) game->handleCollision(keep, record);
    }
}

// Returns the slot whose record covers the same pair of shapes, in either order, or -1. Against a
// solid tile the axis must match too: a stored left hit matches a new right hit, but a stored left
// hit and a new top hit stay separate, so a corner can block both ways.
int32_t Actor::alreadyCollided(const actor::Collision& c) const
{
    for (int32_t key = 0; key < collisionsCount; ++key) {
        auto found = simpleCollisions.find(key);
        // Disposal leaves gaps in the numbering, so a missing slot is skipped and does not end the
        // scan.
        if (found == simpleCollisions.end() || !found->second) continue;
        const actor::Collision& w = *found->second;
        const bool samePair = (w.maskA == c.maskA && w.maskB == c.maskB) || (w.maskA == c.maskB && w.maskB == c.maskA);
        if (!samePair) continue;
        const bool tile = (w.maskA != nullptr && w.maskA->groupID == physics::TERRAIN_ID) ||
                          (w.maskB != nullptr && w.maskB->groupID == physics::TERRAIN_ID);
        const bool bothHorizontal = (w.thisFromLeft || w.thisFromRight) && (c.thisFromLeft || c.thisFromRight);
        const bool bothVertical = (w.thisFromTop || w.thisFromBottom) && (c.thisFromTop || c.thisFromBottom);
        // Against solid tiles one record per axis remains; any other pair keeps one.
        if (!w.solidCollision || !tile || bothHorizontal || bothVertical) return key;
    }
    return -1;
}

std::shared_ptr<actor::Collision> Actor::addCollision(const std::shared_ptr<actor::Collision>& c)
{
    const int32_t key = alreadyCollided(*c);
    if (key == -1) {
        // New slots go at the end: with collisionsCount 2 the record takes key 2 and the count
        // becomes 3.
        simpleCollisions[collisionsCount] = c;
        collisionsCount += 1;
        return c;
    }
    // This local reference keeps the replaced record alive after its slot is overwritten, until
    // recycle() has it.
    std::shared_ptr<actor::Collision> old = simpleCollisions[key];
    if (std::shared_ptr<actor::Collision> partner = old ? old->linkedCollision.lock() : nullptr) {
        c->switchData(partner);
        partner->remove = false;
    }
    // Clearing the marks on the record and its partner is what saves them from the next
    // disposeRemovedCollisionInfo().
    c->remove = false;
    simpleCollisions[key] = c;
    if (old && old != c) actor::Collision::recycle(old);
    return c;
}

void Actor::clearCollisionInfoList()
{
    if (collisionsCount <= 0) return;
    for (auto& [key, record] : simpleCollisions) {
        if (!record) continue;
        record->remove = true;
        if (auto partner = record->linkedCollision.lock()) partner->remove = true;
    }
}

void Actor::disposeRemovedCollisionInfo()
{
    if (collisionsCount <= 0) return;
    int32_t largest = -1;
    // erase() returns the next iterator, so only surviving entries advance by hand.
    for (auto it = simpleCollisions.begin(); it != simpleCollisions.end();) {
        if (!it->second || it->second->remove) {
            it = simpleCollisions.erase(it);
        } else {
            largest = std::max(largest, it->first);
            ++it;
        }
    }
    // The count is one past the highest surviving key, not the number of records: if keys 0 and 2
    // remain it becomes 3, and with none left it falls to 0.
    collisionsCount = largest + 1;
}

void Actor::clearCollidedList()
{
    collidedActors.clear();
    listChecked = 0;
}

void Actor::handleCollisionsSimple()
{
    if (collisionsCount <= 0) return;
    auto keep = self();
    auto game = engine.lock();
    // The limit is fixed before any listener runs, so slots appended during dispatch are not
    // visited in this pass.
    const int32_t count = collisionsCount;
    for (int32_t key = 0; key < count; ++key) {
        if (destroyed) return;
        auto found = simpleCollisions.find(key);
        if (found == simpleCollisions.end() || !found->second || found->second->remove) continue;
        std::shared_ptr<actor::Collision> record = found->second;
        std::shared_ptr<Actor> other = actorOf(record->otherActor);
        // The other side was torn down: its record must not reach a listener.
        if (!other || other->destroyed || !dispatchable(*record)) continue;
        lastCollided = other;
        event::dispatch(whenCollided, {lang::Value(record)});
        if (game && !destroyed) game->handleCollision(keep, record);
    }
}

} // namespace zorvane::models
