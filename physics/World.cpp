#include "physics/World.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/Damping.h"
#include "physics/GroupFilter.h"
#include "physics/JointIds.h"
#include "zorvane/lang/Trace.h"

namespace physics {

bool World::continuousPhysics = false;
bool World::warmStarting = true;

namespace {

bool finite(float value) { return std::isfinite(value); }
bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool validBodyDef(const BodyDef& def) {
    return finite(def.position) && finite(def.angle) && finite(def.linearVelocity) && finite(def.angularVelocity) &&
           finite(def.linearDamping) && finite(def.angularDamping) && def.linearDamping >= 0.0f &&
           def.angularDamping >= 0.0f && finite(def.gravityScale);
}

bool validFixtureDef(const FixtureDef& def) {
    return def.shape != nullptr && finite(def.density) && def.density >= 0.0f && finite(def.friction) &&
           def.friction >= 0.0f && finite(def.restitution) && def.restitution >= 0.0f;
}

bool validJointDef(const b2JointDef& def) {
    if (def.bodyA == nullptr || def.bodyB == nullptr || def.bodyA == def.bodyB) return false;
    switch (def.type) {
    case e_revoluteJoint: {
        const auto& d = static_cast<const b2RevoluteJointDef&>(def);
        return !(d.lowerAngle > d.upperAngle);
    }
    case e_prismaticJoint: {
        const auto& d = static_cast<const b2PrismaticJointDef&>(def);
        return !(d.lowerTranslation > d.upperTranslation) && d.localAxisA.LengthSquared() > 0.0f;
    }
    case e_wheelJoint: {
        const auto& d = static_cast<const b2WheelJointDef&>(def);
        return !(d.lowerTranslation > d.upperTranslation) && d.localAxisA.LengthSquared() > 0.0f;
    }
    case e_distanceJoint: {
        const auto& d = static_cast<const b2DistanceJointDef&>(def);
        return !(d.minLength > d.maxLength);
    }
    default:
        return true;
    }
}

// The library recomputes a body's mass from its fixtures whenever they or its type change and
// asserts that the rotational inertia about the centre of mass stays positive. In float that
// can fail for a sound shape far from the body's origin (the centring subtracts two nearly
// equal numbers), so the same sums are done here first, in the same precision and order.
// `added` joins the body's fixtures, `removed` leaves them; `type` is the type the body will have.
bool massStaysSound(const b2Body& body, b2BodyType type, const FixtureDef* added, const b2Fixture* removed) {
    if (type != b2_dynamicBody || body.IsFixedRotation()) return true;
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 localCenter = b2Vec2_zero;
    auto accumulate = [&](const b2MassData& data) {
        mass += data.mass;
        localCenter += data.mass * data.center;
        inertia += data.I;
    };
    // A new fixture goes to the head of the body's list, so it is summed first.
    if (added != nullptr && added->density != 0.0f) {
        b2MassData data;
        added->shape->ComputeMass(&data, added->density);
        accumulate(data);
    }
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f == removed || f->GetDensity() == 0.0f) continue;
        b2MassData data;
        f->GetMassData(&data);
        accumulate(data);
    }
    if (!finite(mass) || !finite(inertia) || !finite(localCenter)) return false;
    if (mass > 0.0f) localCenter *= 1.0f / mass;
    if (inertia > 0.0f) return inertia - mass * b2Dot(localCenter, localCenter) > 0.0f;
    return true;
}

} // namespace

World::World(b2Vec2 gravity) : world(std::make_unique<b2World>(gravity)) {
    continuousPhysics = false;
    warmStarting = true;
    world->SetAllowSleeping(false);
    world->SetContactFilter(&GroupFilter::b2_defaultFilter());
    world->SetContactListener(&contacts);
    world->SetDestructionListener(&jointWatch);
    BodyDef groundDef;
    ground = createBody(groundDef);
}

World::~World() {
    // The library frees its own objects with the world; the engine's extras go first.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) freeExtras(body);
    // Nothing may report into freed owners while the world tears down.
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
}

bool World::refuseWhileLocked(const char* operation) const {
    if (!world->IsLocked()) return false;
    zorvane::lang::trace(std::string(operation) + " refused: the world is stepping");
    return true;
}

void World::freeExtras(b2Body* body) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        std::unique_ptr<FixtureExtras>(extrasOf(fixture));
        fixture->GetUserData().pointer = 0;
    }
    std::unique_ptr<BodyExtras>(extrasOf(body));
    body->GetUserData().pointer = 0;
}

b2Body* World::createBody(const BodyDef& def) {
    if (refuseWhileLocked("createBody")) return nullptr;
    if (!validBodyDef(def)) {
        zorvane::lang::trace("createBody refused: a position, angle, velocity or damping is not valid");
        return nullptr;
    }
    auto extras = std::make_unique<BodyExtras>();
    extras->groupID = def.groupID;
    extras->owner = def.owner;
    if (def.ignoreGravity) extras->flags |= e_ignoreGravityFlag;
    b2BodyDef libraryDef = def;
    libraryDef.linearDamping = libraryDamping(def.linearDamping, STEP_SECONDS);
    libraryDef.angularDamping = libraryDamping(def.angularDamping, STEP_SECONDS);
    libraryDef.gravityScale = def.ignoreGravity ? 0.0f : def.gravityScale;
    libraryDef.userData.pointer = reinterpret_cast<uintptr_t>(extras.release());
    return world->CreateBody(&libraryDef);
}

void World::destroyBody(b2Body* body) {
    if (body == nullptr || refuseWhileLocked("destroyBody")) return;
    if (body == ground) return; // joints without a second actor rely on it
    if (changes.deferWhileBusy(body, body, [this, body] { destroyBody(body); })) return;
    ChangeQueue::Scope scope(changes, body);
    const BodyExtras* extras = extrasOf(body);
    if (extras != nullptr && extras->pooled) pooledCount -= 1;
    // The library ends the body's touching contacts through the listener, which reads the
    // fixtures' owners: the extras are freed only after the body is gone. Its joints go with
    // it, reported through the joint watch.
    std::unique_ptr<BodyExtras> bodyExtras(extrasOf(body));
    std::vector<std::unique_ptr<FixtureExtras>> fixtureExtras;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixtureExtras.emplace_back(extrasOf(fixture));
    }
    world->DestroyBody(body);
    changes.forget(body);
}

b2Fixture* World::createFixture(b2Body* body, const FixtureDef& def) {
    if (body == nullptr || refuseWhileLocked("createFixture")) return nullptr;
    if (changes.isChanging(body)) {
        // Destroying the body would leave the new fixture's extras behind.
        zorvane::lang::trace("createFixture refused: its body is being changed");
        return nullptr;
    }
    if (!validFixtureDef(def)) {
        zorvane::lang::trace("createFixture refused: no shape, or a density, friction or restitution is not valid");
        return nullptr;
    }
    if (!massStaysSound(*body, body->GetType(), &def, nullptr)) {
        zorvane::lang::trace("createFixture refused: the shape is too far from its body's origin for its size");
        return nullptr;
    }
    auto extras = std::make_unique<FixtureExtras>(FixtureExtras{def.groupID, def.owner});
    b2FixtureDef libraryDef = def;
    libraryDef.userData.pointer = reinterpret_cast<uintptr_t>(extras.release());
    return body->CreateFixture(&libraryDef);
}

b2Fixture* World::createFixture2(b2Body* body, const b2Shape& shape, float density) {
    FixtureDef def;
    def.shape = &shape;
    def.density = density;
    return createFixture(body, def);
}

void World::destroyFixture(b2Fixture* fixture) {
    if (fixture == nullptr || refuseWhileLocked("destroyFixture")) return;
    b2Body& body = *fixture->GetBody();
    if (changes.deferWhileBusy(&body, fixture, [this, fixture] { destroyFixture(fixture); })) return;
    if (!massStaysSound(body, body.GetType(), nullptr, fixture)) {
        zorvane::lang::trace("destroyFixture refused: the body's remaining shapes would have no sound mass");
        return;
    }
    ChangeQueue::Scope scope(changes, &body);
    std::unique_ptr<FixtureExtras> extras(extrasOf(fixture));
    body.DestroyFixture(fixture);
    changes.forget(fixture);
}

bool World::setActive(b2Body* body, bool active) {
    if (body == nullptr || refuseWhileLocked("setActive")) return false;
    if (changes.deferWhileBusy(body, body, [this, body, active] { setActive(body, active); })) return true;
    ChangeQueue::Scope scope(changes, body);
    body->SetEnabled(active);
    return true;
}

bool World::setType(b2Body* body, b2BodyType type) {
    if (body == nullptr || refuseWhileLocked("setType")) return false;
    if (changes.deferWhileBusy(body, body, [this, body, type] { setType(body, type); })) return true;
    if (!massStaysSound(*body, type, nullptr, nullptr)) {
        zorvane::lang::trace("setType refused: the body's shapes would have no sound mass");
        return false;
    }
    ChangeQueue::Scope scope(changes, body);
    body->SetType(type);
    return true;
}

bool World::setTransform(b2Body* body, b2Vec2 position, float angle) {
    if (body == nullptr || refuseWhileLocked("setTransform")) return false;
    if (!finite(position) || !finite(angle)) return false;
    body->SetTransform(position, angle);
    return true;
}

bool World::setMassData(b2Body* body, const b2MassData& data) {
    if (body == nullptr || refuseWhileLocked("setMassData")) return false;
    if (!finite(data.mass) || !finite(data.I) || !finite(data.center) || data.I < 0.0f) return false;
    if (body->GetType() == b2_dynamicBody && !body->IsFixedRotation() && data.I > 0.0f) {
        // The library takes a mass of 0 or less as 1 before it centres the inertia.
        const float mass = data.mass > 0.0f ? data.mass : 1.0f;
        if (!(data.I - mass * b2Dot(data.center, data.center) > 0.0f)) {
            zorvane::lang::trace("setMassData refused: the inertia about the centre of mass would not be positive");
            return false;
        }
    }
    body->SetMassData(&data);
    return true;
}

bool World::setPositionFast(b2Body* body, b2Vec2 position) {
    if (body == nullptr || world->IsLocked() || !finite(position)) return false;
    // The library's SetTransform also moves the proxies; the step synchronises them anyway
    // for an awake body, so the cost is only paid where it matters.
    body->SetTransform(position, body->GetAngle());
    return true;
}

void World::setLinearDamping(b2Body& body, float damping) {
    body.SetLinearDamping(libraryDamping(damping, STEP_SECONDS));
}

void World::setAngularDamping(b2Body& body, float damping) {
    body.SetAngularDamping(libraryDamping(damping, STEP_SECONDS));
}

b2Joint* World::createJoint(const b2JointDef& def) {
    if (refuseWhileLocked("createJoint")) return nullptr;
    if (!validJointDef(def)) {
        zorvane::lang::trace("createJoint refused: missing or equal bodies, or limits the wrong way round");
        return nullptr;
    }
    if (changes.isChanging(def.bodyA) || changes.isChanging(def.bodyB)) {
        // A body being destroyed has already let go of its joints; a new one would outlive it.
        zorvane::lang::trace("createJoint refused: its body is being changed");
        return nullptr;
    }
    b2Joint* joint = world->CreateJoint(&def);
    setJointID(*joint, 0);
    return joint;
}

bool World::destroyJoint(b2Joint* joint) {
    if (joint == nullptr || refuseWhileLocked("destroyJoint")) return false;
    // The library tells its destruction listener only of joints that go with a body.
    forgetJoint(*joint);
    world->DestroyJoint(joint);
    return true;
}

void World::forgetJoint(b2Joint& joint) {
    std::erase_if(lineMotors, [&joint](const LineMotor& motor) { return motor.joint == &joint; });
    if (jointGone) jointGone(joint);
}

void World::addLineMotor(b2WheelJoint& joint, float speed, float maxForce) {
    lineMotors.push_back({&joint, speed, maxForce});
}

std::optional<World::LineMotor> World::lineMotorOf(const b2Joint& joint) const {
    for (const LineMotor& motor : lineMotors)
        if (motor.joint == &joint) return motor;
    return std::nullopt;
}

// One impulse per step that brings the relative speed along the line to the motor's speed,
// limited by the motor's force over the step.
void World::driveLineMotors(float dt) {
    for (const LineMotor& motor : lineMotors) {
        b2Body* a = motor.joint->GetBodyA();
        b2Body* b = motor.joint->GetBodyB();
        if (!a->IsEnabled() || !b->IsEnabled()) continue;
        const b2Vec2 axis = a->GetWorldVector(motor.joint->GetLocalAxisA());
        const float invMass = (a->GetType() == b2_dynamicBody ? 1.0f / a->GetMass() : 0.0f) +
                              (b->GetType() == b2_dynamicBody ? 1.0f / b->GetMass() : 0.0f);
        if (!(invMass > 0.0f) || !std::isfinite(invMass)) continue;
        const float relative = b2Dot(axis, b->GetLinearVelocity() - a->GetLinearVelocity());
        const float limit = motor.maxForce * dt;
        const float impulse = b2Clamp((motor.speed - relative) / invMass, -limit, limit);
        if (impulse == 0.0f) continue;
        if (b->GetType() == b2_dynamicBody) b->ApplyLinearImpulseToCenter(impulse * axis, true);
        if (a->GetType() == b2_dynamicBody) a->ApplyLinearImpulseToCenter(-impulse * axis, true);
    }
}

void World::setScreenBounds(const ScreenBounds& screen) { bounds = screen; }

void World::step(float dt, int velocityIterations, int positionIterations) {
    if (refuseWhileLocked("step")) return;
    if (changes.busy()) {
        // The library would update the very contacts the change in progress is ending.
        zorvane::lang::trace("step refused: a body change is in progress");
        return;
    }
    // Parking a body ends its contacts before the library's step; what their handlers ask for
    // waits until the whole step is over, so the window's pass and its held bodies stay valid.
    ChangeQueue::Scope scope(changes, nullptr);
    world->SetContinuousPhysics(continuousPhysics);
    world->SetWarmStarting(warmStarting);
    window.beforeStep(*world, screenBounds());
    contacts.holdBackContactsOf(window.reactivated());
    if (!lineMotors.empty()) driveLineMotors(dt);
    world->Step(dt, velocityIterations, positionIterations);
    contacts.stepEnded();
    window.afterStep();
}

bool World::unlinkBody(b2Body* body) {
    BodyExtras* extras = body != nullptr ? extrasOf(body) : nullptr;
    if (extras == nullptr || extras->pooled || refuseWhileLocked("unlinkBody")) return false;
    if (changes.deferWhileBusy(body, body, [this, body] { unlinkBody(body); })) return true;
    ChangeQueue::Scope scope(changes, body);
    body->SetAwake(false);
    body->SetEnabled(false);
    extras->pooled = true;
    pooledCount += 1;
    return true;
}

bool World::relinkBody(b2Body* body) {
    BodyExtras* extras = body != nullptr ? extrasOf(body) : nullptr;
    if (extras == nullptr || !extras->pooled || refuseWhileLocked("relinkBody")) return false;
    if (changes.deferWhileBusy(body, body, [this, body] { relinkBody(body); })) return true;
    ChangeQueue::Scope scope(changes, body);
    extras->pooled = false;
    pooledCount -= 1;
    body->SetEnabled(true);
    body->SetAwake(true);
    return true;
}

int World::bodyCount() const { return world->GetBodyCount() - pooledCount; }

void World::resetStatics() {
    continuousPhysics = false;
    warmStarting = true;
}

} // namespace physics
