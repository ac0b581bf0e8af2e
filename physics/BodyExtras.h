#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "physics/BodyOwner.h"
#include "physics/CollisionMatrix.h"

namespace physics {

// The engine's own body flags, kept apart from the library's flag word so no library
// operation (sleeping, deactivation, type changes) can clear them.
inline constexpr uint32_t e_ignoreGravityFlag = 128;
inline constexpr uint32_t e_alwaysActiveFlag = 256;
inline constexpr uint32_t e_pausedFlag = 512;

// What the engine adds to a body. Reached through the body's user data; owned by the World
// that created the body and freed when the World destroys it.
struct BodyExtras {
    int groupID = ACTOR_ID;     // fixed at creation
    b2Vec2 origin{0.0f, 0.0f};  // metres, from the body position to the owner's box corner
    b2Vec2 size{0.0f, 0.0f};    // metres, the owner's box
    uint32_t flags = 0;
    bool pooled = false;        // out of play: the actor pool holds it
    uint32_t islandMark = 0;    // the camera window's pass that last reached it (0: none)
    BodyOwner* owner = nullptr; // not owned
};

// What the engine adds to a fixture; owned by the World like BodyExtras.
struct FixtureExtras {
    int groupID = ACTOR_ID;     // INHERIT_ID reads as the body's group; rewritable at any time
    BodyOwner* owner = nullptr; // not owned
};

// The library's body definition with the engine's values. friction, bounciness, mass and aMass
// do not reach the body: the actor applies them to the fixtures and mass data it builds.
struct BodyDef : b2BodyDef {
    BodyDef() { allowSleep = true; }
    int groupID = ACTOR_ID;
    bool ignoreGravity = false;
    double friction = 0.0;
    double bounciness = 0.0;
    double mass = 0.0;
    double aMass = 0.0;
    BodyOwner* owner = nullptr; // not owned
};

// The library's fixture definition with the engine's group and owner. The library's own
// category, mask and group-index filter plays no part: groups decide alone.
struct FixtureDef : b2FixtureDef {
    int groupID = ACTOR_ID;
    BodyOwner* owner = nullptr; // not owned
};

// Null for bodies and fixtures made around the World (raw library calls): they read as
// group 3 with no owner and a zero box.
BodyExtras* extrasOf(const b2Body* body);
FixtureExtras* extrasOf(const b2Fixture* fixture);

int bodyGroup(const b2Body* body);
// The fixture's group, with INHERIT_ID replaced by its body's group at the moment of reading.
int fixtureGroup(const b2Fixture* fixture);
void setFixtureGroup(b2Fixture* fixture, int groupID);
BodyOwner* ownerOf(const b2Body* body);
BodyOwner* ownerOf(const b2Fixture* fixture);

// Single-bit updates; allowed at any time, also inside contact callbacks.
void setPaused(b2Body& body, bool paused);
bool isPaused(const b2Body& body);
void setAlwaysActive(b2Body& body, bool always);
bool isAlwaysActive(const b2Body& body);
// Realised through the library's gravity scale (0 or 1): the body still takes forces,
// impulses, damping and contacts.
void setIgnoreGravity(b2Body& body, bool ignore);
bool isIgnoringGravity(const b2Body& body);

// Every fixture of the body takes the value; the body's existing contacts remix it, so it acts
// from the next step on contacts that already touch. Returns the value.
float setFriction(b2Body& body, float value);
float setBounciness(b2Body& body, float value);

// Owner box writes (metres).
void setCameraBox(b2Body& body, b2Vec2 origin, b2Vec2 size);

} // namespace physics
