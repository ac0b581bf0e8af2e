/*
 * Reads and changes the engine's additions to Box2D bodies and fixtures, found through the pointer
 * in their user data. The readers and flag setters go through extrasOf and accept a null result:
 * reads then give a default and flag writes are dropped. Friction and bounciness bypass the extras
 * and write straight to the fixtures and to the contacts that already exist.
 */
#include "physics/BodyExtras.h"

namespace physics {

namespace {

template <class Flags>
void setBit(Flags& flags, uint32_t bit, bool on) {
    // With flags 768 (256 and 512 set), clearing bit 512 leaves 256; the neighbouring flags are
    // untouched either way.
    flags = on ? (flags | bit) : (flags & ~bit);
}

bool hasBit(const b2Body& body, uint32_t bit) {
    const BodyExtras* extras = extrasOf(&body);
    return extras != nullptr && (extras->flags & bit) != 0;
}

void changeBit(b2Body& body, uint32_t bit, bool on) {
    if (BodyExtras* extras = extrasOf(&body)) setBit(extras->flags, bit, on);
}

} // namespace

BodyExtras* extrasOf(const b2Body* body) {
    // User data that was never set holds 0 and reads as null. Any other value is taken for a
    // BodyExtras without a check, so nothing else may be stored in a body's user data.
    return reinterpret_cast<BodyExtras*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

FixtureExtras* extrasOf(const b2Fixture* fixture) {
    return reinterpret_cast<FixtureExtras*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

int bodyGroup(const b2Body* body) {
    const BodyExtras* extras = extrasOf(body);
    return extras != nullptr ? extras->groupID : ACTOR_ID;
}

int fixtureGroup(const b2Fixture* fixture) {
    const FixtureExtras* extras = extrasOf(fixture);
    const int group = extras != nullptr ? extras->groupID : ACTOR_ID;
    // A fixture set to INHERIT_ID on a body of group 0 reads as 0. A fixture without extras reads
    // as ACTOR_ID, not as its body's group.
    return group == INHERIT_ID ? bodyGroup(fixture->GetBody()) : group;
}

void setFixtureGroup(b2Fixture* fixture, int groupID) {
    if (FixtureExtras* extras = extrasOf(fixture)) extras->groupID = groupID;
}

BodyOwner* ownerOf(const b2Body* body) {
    const BodyExtras* extras = extrasOf(body);
    return extras != nullptr ? extras->owner : nullptr;
}

BodyOwner* ownerOf(const b2Fixture* fixture) {
    const FixtureExtras* extras = extrasOf(fixture);
    return extras != nullptr ? extras->owner : nullptr;
}

void setPaused(b2Body& body, bool paused) { changeBit(body, e_pausedFlag, paused); }
bool isPaused(const b2Body& body) { return hasBit(body, e_pausedFlag); }
void setAlwaysActive(b2Body& body, bool always) { changeBit(body, e_alwaysActiveFlag, always); }
bool isAlwaysActive(const b2Body& body) { return hasBit(body, e_alwaysActiveFlag); }

void setIgnoreGravity(b2Body& body, bool ignore) {
    changeBit(body, e_ignoreGravityFlag, ignore);
    // The flag only answers isIgnoringGravity; the scale does the work. Turning the flag off sets
    // the scale to exactly 1, whatever it was before.
    body.SetGravityScale(ignore ? 0.0f : 1.0f);
}

bool isIgnoringGravity(const b2Body& body) { return hasBit(body, e_ignoreGravityFlag); }

float setFriction(b2Body& body, float value) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFriction(value);
    }
    // The library mixes a contact's friction once, when the contact is made.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->contact->ResetFriction();
    return value;
}

float setBounciness(b2Body& body, float value) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetRestitution(value);
    }
    // Restitution is mixed once per contact, as friction is, so touching contacts would otherwise
    // keep the old value.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->contact->ResetRestitution();
    return value;
}

void setCameraBox(b2Body& body, b2Vec2 origin, b2Vec2 size) {
    if (BodyExtras* extras = extrasOf(&body)) {
        extras->origin = origin;
        extras->size = size;
    }
}

} // namespace physics
