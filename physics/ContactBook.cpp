#include "physics/ContactBook.h"

#include <algorithm>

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
    if (touchesFresh(contact)) {
        heldBack[contact] = false;
        return;
    }
    begin(contact);
}

void ContactBook::begin(b2Contact* contact) {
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
    if (!heldBack.empty() && heldBack.erase(contact) > 0) return; // its begin never went out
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
    if (!heldBack.empty()) {
        auto found = heldBack.find(contact);
        if (found != heldBack.end()) {
            if (!found->second) {
                contact->SetEnabled(false); // the library enables it again at its next update
                return;
            }
            // Touching since the step that held it: this is where it would have begun.
            heldBack.erase(found);
            begin(contact);
        }
    }
    zorvane::models::actor::Collision::preSolve(*contact);
}

void ContactBook::holdBackContactsOf(const std::vector<b2Body*>& reactivated) {
    fresh = reactivated.empty() ? nullptr : &reactivated;
}

void ContactBook::stepEnded() {
    fresh = nullptr;
    // Sensor contacts get no pre-solve call: those still held from an earlier step begin now.
    for (auto it = heldBack.begin(); it != heldBack.end();) {
        if (it->second) {
            b2Contact* contact = it->first;
            it = heldBack.erase(it);
            begin(contact);
        } else {
            it->second = true;
            ++it;
        }
    }
}

bool ContactBook::touchesFresh(const b2Contact* contact) const {
    if (fresh == nullptr) return false;
    const b2Body* a = contact->GetFixtureA()->GetBody();
    const b2Body* b = contact->GetFixtureB()->GetBody();
    return std::find_if(fresh->begin(), fresh->end(), [a, b](const b2Body* body) { return body == a || body == b; }) !=
           fresh->end();
}

int ContactBook::keyOf(const b2Contact* contact) const {
    auto found = keys.find(contact);
    return found == keys.end() ? -1 : found->second;
}

} // namespace physics
