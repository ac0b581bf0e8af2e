#include "physics/ContactBook.h"

#include "physics/BodyExtras.h"
#include "zorvane/models/actor/Collision.h"

namespace physics {

uint32_t ContactBook::KEY_LOCK = 0;

namespace {

bool isRegion(const BodyOwner* owner) { return owner != nullptr && owner->ownerKind() == OwnerKind::Region; }

// An actor that can enter a region: anything but a region or a terrain region.
bool canEnter(const BodyOwner* owner) { return owner != nullptr && owner->ownerKind() == OwnerKind::Actor; }

void enterRegion(BodyOwner& region, BodyOwner& actor, b2Contact* contact, int key) {
    region.addActor(actor);
    if (ContactTables* tables = actor.contactTables()) tables->regionContacts[key] = contact;
}

bool touchesRegion(const b2Contact* contact, const BodyOwner* region) {
    return ownerOf(contact->GetFixtureA()) == region || ownerOf(contact->GetFixtureB()) == region;
}

void leaveRegion(BodyOwner& region, BodyOwner& actor, int key) {
    if (ContactTables* tables = actor.contactTables()) {
        tables->regionContacts.erase(key);
        for (const auto& [otherKey, other] : tables->regionContacts) {
            // Still inside through another fixture, unless the actor is being pooled.
            if (touchesRegion(other, &region) && !actor.isRecycled()) return;
        }
    }
    region.removeActor(actor);
}

void file(BodyOwner* owner, b2Contact* contact, int key) {
    if (owner == nullptr) return;
    if (ContactTables* tables = owner->contactTables()) {
        tables->contacts[key] = contact;
        tables->contactCount += 1;
    }
}

void unfile(BodyOwner* owner, int key) {
    if (owner == nullptr) return;
    if (ContactTables* tables = owner->contactTables()) tables->removeContact(key);
}

} // namespace

void ContactBook::BeginContact(b2Contact* contact) {
    BodyOwner* a = ownerOf(contact->GetFixtureA());
    BodyOwner* b = ownerOf(contact->GetFixtureB());
    // A region only cares about owners that can enter it; a fixture without one is ignored.
    if ((isRegion(a) && b == nullptr) || (isRegion(b) && a == nullptr)) return;
    // The counter wraps around as an unsigned number; a key names one touching period only.
    const int key = static_cast<int>(KEY_LOCK++);
    keys[contact] = key;
    if (isRegion(a) && canEnter(b)) {
        enterRegion(*a, *b, contact, key);
    } else if (isRegion(b) && canEnter(a)) {
        enterRegion(*b, *a, contact, key);
    } else {
        file(a, contact, key);
        file(b, contact, key);
    }
}

void ContactBook::EndContact(b2Contact* contact) {
    auto found = keys.find(contact);
    if (found == keys.end()) return; // never began touching
    const int key = found->second;
    keys.erase(found);
    BodyOwner* a = ownerOf(contact->GetFixtureA());
    BodyOwner* b = ownerOf(contact->GetFixtureB());
    if (isRegion(a) && canEnter(b)) {
        leaveRegion(*a, *b, key);
    } else if (isRegion(b) && canEnter(a)) {
        leaveRegion(*b, *a, key);
    } else {
        unfile(a, key);
        unfile(b, key);
    }
}

void ContactBook::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    (void)oldManifold;
    zorvane::models::actor::Collision::preSolve(*contact);
}

int ContactBook::keyOf(const b2Contact* contact) const {
    auto found = keys.find(contact);
    return found == keys.end() ? -1 : found->second;
}

} // namespace physics
