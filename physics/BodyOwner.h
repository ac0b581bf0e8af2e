#pragma once

#include <memory>
#include <unordered_map>

class b2Contact;

namespace zorvane::models::actor {
class Collision;
}

namespace physics {

// What the contact listener treats specially: a region's contacts make actors enter and leave
// it; a terrain region is filed like an ordinary actor but never enters a region.
enum class OwnerKind { Actor, Region, TerrainRegion };

// The per-owner bookkeeping of touching contacts, all keyed by contact key. A key names one
// touching period of one fixture pair; the b2Contact pointers stay valid only until that
// contact ends, when the listener removes them.
struct ContactTables {
    std::unordered_map<int, b2Contact*> contacts;       // touching contacts with non-regions
    std::unordered_map<int, b2Contact*> regionContacts; // touching contacts with regions
    int contactCount = 0;
    std::unordered_map<int, std::shared_ptr<zorvane::models::actor::Collision>> collisions;
    int collisionsCount = 0;

    // The contact with this key has ended: drops its record (its points go back to the point
    // pool, last first) and its contact entry.
    void removeContact(int key);
};

// The object that owns a body and its fixtures: the engine's actors, regions and terrain
// regions implement it. Bodies and fixtures point back to their owner without owning it; the
// owner must destroy its body (World::destroyBody) before it goes away, which ends every
// contact the body had and so leaves no record pointing at it.
class BodyOwner {
public:
    virtual ~BodyOwner() = default;

    virtual OwnerKind ownerKind() const { return OwnerKind::Actor; }
    // Null when the owner keeps no contact tables; its contacts are then simply not filed.
    virtual ContactTables* contactTables() { return nullptr; }
    // Set by the actor pool before it deactivates a recycled body, so the owner leaves every
    // region with the first of its contacts that ends.
    virtual bool isRecycled() const { return false; }
    // Whether records with this owner on either side are dispatched.
    virtual bool collisionsHandled() const { return true; }

    // Regions only: an actor started or stopped touching the region. The region queues the
    // enter and exit events; nothing is dispatched from inside the physics step.
    virtual void addActor(BodyOwner& actor) { (void)actor; }
    virtual void removeActor(BodyOwner& actor) { (void)actor; }
};

} // namespace physics
