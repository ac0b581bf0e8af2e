/*
 * Reads and changes an actor's position, speed, angle and physical properties. Nearly every call
 * splits on physicsMode: under NORMAL_PHYSICS the body holds the truth, otherwise the realX,
 * realAngle, xSpeed and similar fields do. Scripts work in pixels and mostly in degrees, so values
 * are converted on the way to a body, which uses physical units and radians. With no body, getters
 * fall back to 0 or to the stored fields and setters leave the physics untouched.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/OrderedMap.h"

#include <cmath>

namespace zorvane::models {

namespace {

constexpr double DEGREES = 57.29577951308402;
constexpr double RADIANS = 0.01745329251994278;

// A unit vector as the physics library normalises: vectors shorter than the smallest normal
// double stay as they are. Kept in double for the simple modes' speeds.
struct Direction {
    double x;
    double y;
};

Direction normalised(double vx, double vy)
{
    const double length = std::sqrt(vx * vx + vy * vy);
    // A zero vector comes back as zero instead of being divided by zero, so a push with no
    // direction adds no speed in the simple modes.
    if (length < 2.2250738585072014e-308) return {vx, vy};
    return {vx / length, vy / length};
}

// Narrows to float only after multiplying, so the product is computed in double.
b2Vec2 scaled(Direction d, double magnitude)
{
    return {static_cast<float>(d.x * magnitude), static_cast<float>(d.y * magnitude)};
}

} // namespace

// A live body's group takes precedence over the stored groupID.
int32_t Actor::getGroupID() const
{
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) return physics::bodyGroup(body);
    return groupID;
}

std::shared_ptr<actor::Group> Actor::getGroup() const
{
    auto game = engine.lock();
    return game ? game->getGroup(getGroupID()) : nullptr;
}

// Works out the left or top edge from the stored centre. In the simple modes realX 100, width 33
// and offset 2 give 100 - 16 - 2 = 82, as the half width is floored.
double Actor::cornerAlong(bool horizontal, bool asInteger) const
{
    const double size = horizontal ? cacheWidth : cacheHeight;
    const double offset = horizontal ? currOffset.x : currOffset.y;
    double v;
    if (!Engine::NO_PHYSICS && physicsMode == NORMAL_PHYSICS && body != nullptr) {
        const double position = horizontal ? body->GetPosition().x : body->GetPosition().y;
        // A region's body sits on its centre; half its size is not floored here.
        v = isRegion || isTerrainRegion ? Engine::toPixelUnits(position) - size * 0.5
                                        : position * Engine::physicsScale - std::floor(size * 0.5) - offset;
    } else {
        v = (horizontal ? realX : realY) - std::floor(size * 0.5) - offset;
    }
    // Rounds to the nearest whole pixel with halves going up: 82.5 becomes 83 and -2.5 becomes -2.
    return asInteger ? std::floor(v + 0.5) : v;
}

double Actor::getX(bool asInteger) const { return cornerAlong(true, asInteger); }
double Actor::getY(bool asInteger) const { return cornerAlong(false, asInteger); }

// With a body this is its centre of mass, converted to pixels and rounded; in the simple modes it
// is the unrounded realX less the offset.
double Actor::getXCenter() const
{
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) {
        return std::floor(Engine::toPixelUnits(body->GetWorldCenter().x) - currOffset.x + 0.5);
    }
    return realX - currOffset.x;
}

double Actor::getYCenter() const
{
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) {
        return std::floor(Engine::toPixelUnits(body->GetWorldCenter().y) - currOffset.y + 0.5);
    }
    return realY - currOffset.y;
}

// The camera position is in scaled pixels and must be divided first: x 150 with cameraX 200 and
// SCALE 2 shows at 50. HUD actors do not scroll, so theirs is used as is.
double Actor::getScreenX() const { return isHUD ? getX(true) : getX(true) - Engine::cameraX / Engine::SCALE; }
double Actor::getScreenY() const { return isHUD ? getY(true) : getY(true) - Engine::cameraY / Engine::SCALE; }

// The empty optional stands for the axis that is not being set.
void Actor::setX(double nx, bool resetSpeed, bool noCollision) { placeCorner(nx, std::nullopt, resetSpeed, noCollision); }
void Actor::setY(double ny, bool resetSpeed, bool noCollision) { placeCorner(std::nullopt, ny, resetSpeed, noCollision); }

void Actor::setXCenter(double cx) { setX(cx - getWidth() * 0.5); }
void Actor::setYCenter(double cy) { setY(cy - getHeight() * 0.5); }
// Inverse of getScreenX(): with cameraX 200 and SCALE 2, screen 50 becomes x 150.
void Actor::setScreenX(double sx) { setX(isHUD ? sx : sx + Engine::cameraX / Engine::SCALE); }
void Actor::setScreenY(double sy) { setY(isHUD ? sy : sy + Engine::cameraY / Engine::SCALE); }

void Actor::setLocation(double lx, double ly)
{
    // Both fields are written in every physics mode, before setXY() runs.
    realX = lx;
    realY = ly;
    setXY(lx, ly, false, true);
}

void Actor::follow(const std::shared_ptr<Actor>& other)
{
    followWithOffset(other, 0, 0);
}

void Actor::followWithOffset(const std::shared_ptr<Actor>& other, int32_t dx, int32_t dy)
{
    if (!other) return;
    if (physicsMode == NORMAL_PHYSICS) {
        // Under normal physics both actors need a body; if either lacks one the call does nothing.
        if (body == nullptr || other->body == nullptr) return;
        // Places this body on the other's centre of mass plus the offset, converted from pixels to
        // physical units, and keeps its own angle.
        b2Vec2 target = other->body->GetWorldCenter();
        target += b2Vec2(static_cast<float>(Engine::toPhysicalUnits(dx)), static_cast<float>(Engine::toPhysicalUnits(dy)));
        if (physics::World* world = physicsWorld()) world->setTransform(body, target, body->GetAngle());
        return;
    }
    // moveActorBy() takes a distance, not a target: another centre at 120, dx 10 and realX 100
    // give a move of 30.
    moveActorBy(other->getXCenter() + dx - realX, other->getYCenter() + dy - realY, true, false);
}

// No unit conversion is made: a body answers in the physics library's velocity units, the simple
// modes with xSpeed as stored.
double Actor::getXVelocity() const
{
    if (physicsMode == NORMAL_PHYSICS) return body ? body->GetLinearVelocity().x : 0;
    return xSpeed;
}

double Actor::getYVelocity() const
{
    if (physicsMode == NORMAL_PHYSICS) return body ? body->GetLinearVelocity().y : 0;
    return ySpeed;
}

void Actor::setXVelocity(double v)
{
    if (physicsMode != NORMAL_PHYSICS) {
        xSpeed = v;
    } else if (!bodyMissing(__func__)) {
        // A body takes its velocity as a whole vector, so the y part is read back and passed on
        // unchanged.
        body->SetLinearVelocity({static_cast<float>(v), body->GetLinearVelocity().y});
        // A sleeping body is not simulated, so it is woken for the new speed to take effect.
        body->SetAwake(true);
    }
}

void Actor::setYVelocity(double v)
{
    if (physicsMode != NORMAL_PHYSICS) {
        ySpeed = v;
    } else if (!bodyMissing(__func__)) {
        body->SetLinearVelocity({body->GetLinearVelocity().x, static_cast<float>(v)});
        body->SetAwake(true);
    }
}

void Actor::setVelocity(double angle, double speed)
{
    // The angle is in degrees: 90 with speed 5 gives an x speed of about 0 and a y speed of 5.
    // Both parts replace the old velocity.
    const double a = angle * RADIANS;
    setXVelocity(std::cos(a) * speed);
    setYVelocity(std::sin(a) * speed);
}

// Reading and writing through the velocity accessors makes this work in every physics mode.
void Actor::accelerateX(double dv) { setXVelocity(getXVelocity() + dv); }
void Actor::accelerateY(double dv) { setYVelocity(getYVelocity() + dv); }

void Actor::accelerate(double angle, double dv)
{
    const double a = angle * RADIANS;
    accelerateX(std::cos(a) * dv);
    accelerateY(std::sin(a) * dv);
}

// Answers in radians in every mode: the body already stores them, while realAngle is in degrees,
// so 90 becomes about 1.571.
double Actor::getAngle() const
{
    if (physicsMode == NORMAL_PHYSICS) return body ? body->GetAngle() : 0;
    return realAngle * RADIANS;
}

double Actor::getAngleInDegrees() const
{
    if (physicsMode == NORMAL_PHYSICS) return body ? body->GetAngle() * DEGREES : 0;
    return realAngle;
}

void Actor::rotate(double angle, bool inRadians)
{
    if (physicsMode != NORMAL_PHYSICS) {
        realAngle += inRadians ? angle * DEGREES : angle;
    } else if (!bodyMissing(__func__)) {
        if (physics::World* world = physicsWorld()) {
            const double by = inRadians ? angle : angle * RADIANS;
            // Sets the angle directly and keeps the position, so the turn happens at once and
            // gives the body no spin.
            world->setTransform(body, body->GetPosition(), static_cast<float>(body->GetAngle() + by));
        }
    }
}

// Radians in every mode; rSpeed is kept in degrees and converted here and in the setters.
double Actor::getAngularVelocity() const
{
    if (physicsMode == NORMAL_PHYSICS) return body ? body->GetAngularVelocity() : 0;
    return rSpeed * RADIANS;
}

void Actor::setAngularVelocity(double w)
{
    if (physicsMode != NORMAL_PHYSICS) {
        rSpeed = w * DEGREES;
    } else if (!bodyMissing(__func__)) {
        body->SetAngularVelocity(static_cast<float>(w));
        body->SetAwake(true);
    }
}

void Actor::changeAngularVelocity(double dw)
{
    if (physicsMode != NORMAL_PHYSICS) {
        rSpeed += dw * DEGREES;
    } else if (!bodyMissing(__func__)) {
        body->SetAngularVelocity(static_cast<float>(body->GetAngularVelocity() + dw));
        body->SetAwake(true);
    }
}

// Only the direction of (px, py) counts; the strength comes from magnitude. A body gets a force at
// its centre of mass, which adds no spin. The simple modes add a hundredth of the magnitude as
// speed: (3, 4) with magnitude 50 adds 0.3 and 0.4.
void Actor::push(double px, double py, double magnitude)
{
    if (physicsMode == NORMAL_PHYSICS) {
        if ((px == 0 && py == 0) || body == nullptr) return;
        dummy = scaled(normalised(px, py), magnitude);
        body->ApplyForce(dummy, body->GetWorldCenter(), true);
        return;
    }
    const Direction d = normalised(px, py);
    accelerateX(d.x * magnitude * 0.01);
    accelerateY(d.y * magnitude * 0.01);
}

void Actor::pushInDirection(double angle, double magnitude)
{
    push(std::cos(angle * RADIANS), std::sin(angle * RADIANS), magnitude);
}

// Works like push(), but the change is immediate and the simple modes add the full magnitude: (3,
// 4) with magnitude 50 adds 30 and 40 to the speeds.
void Actor::applyImpulse(double px, double py, double magnitude)
{
    if (physicsMode == NORMAL_PHYSICS) {
        if ((px == 0 && py == 0) || body == nullptr) return;
        dummy = scaled(normalised(px, py), magnitude);
        body->ApplyLinearImpulse(dummy, body->GetWorldCenter(), true);
        return;
    }
    const Direction d = normalised(px, py);
    accelerateX(d.x * magnitude);
    accelerateY(d.y * magnitude);
}

void Actor::applyImpulseInDirection(double angle, double magnitude)
{
    applyImpulse(std::cos(angle * RADIANS), std::sin(angle * RADIANS), magnitude);
}

void Actor::applyTorque(double torque)
{
    if (physicsMode != NORMAL_PHYSICS) {
        if (!fixedRotation) rSpeed -= torque;
    } else if (!bodyMissing(__func__)) {
        body->ApplyTorque(static_cast<float>(torque), true);
    }
}

// Divides the cached pixel size by physicsScale: 64 pixels at a scale of 10 are 6.4 units.
double Actor::getPhysicsWidth() const { return cacheWidth / Engine::physicsScale; }
double Actor::getPhysicsHeight() const { return cacheHeight / Engine::physicsScale; }

void Actor::enableRotation()
{
    if (physicsMode != NORMAL_PHYSICS) {
        fixedRotation = false;
    } else if (!bodyMissing(__func__)) {
        body->SetFixedRotation(false);
    }
}

void Actor::disableRotation()
{
    if (physicsMode != NORMAL_PHYSICS) {
        fixedRotation = true;
    } else if (!bodyMissing(__func__)) {
        body->SetFixedRotation(true);
    }
}

void Actor::setIgnoreGravity(bool flag)
{
    // The field is written in every mode, so the choice is kept even while there is no body to
    // receive it.
    ignoreGravity = flag;
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) physics::setIgnoreGravity(*body, flag);
}

bool Actor::ignoresGravity() const
{
    // A live body is asked first, so its own setting wins over the stored field.
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) return physics::isIgnoringGravity(*body);
    return ignoreGravity;
}

double Actor::getFriction() const
{
    // Friction is read from the first fixture in the body's list, and a body without fixtures
    // answers 0. The setter is handed the whole body instead.
    if (!hasPhysicsBody() || body->GetFixtureList() == nullptr) return 0;
    return body->GetFixtureList()->GetFriction();
}

double Actor::getBounciness() const
{
    if (!hasPhysicsBody() || body->GetFixtureList() == nullptr) return 0;
    return body->GetFixtureList()->GetRestitution();
}

void Actor::setFriction(double f)
{
    if (hasPhysicsBody()) physics::setFriction(*body, static_cast<float>(f));
}

void Actor::setBounciness(double b)
{
    if (hasPhysicsBody()) physics::setBounciness(*body, static_cast<float>(b));
}

// Body-less and type-less actors (the camera, regions, terrain, the tile grid) have no mass
// record: they answer 0 and ignore the setters.
double Actor::getMass() const { return hasPhysicsBody() && md ? md->mass : 0; }
double Actor::getAngularMass() const { return hasPhysicsBody() && md ? md->I : 0; }

void Actor::setMass(double m)
{
    if (!hasPhysicsBody() || !md) return;
    // md holds mass and rotational inertia together and is sent whole, so changing one passes the
    // other on at its last value.
    md->mass = static_cast<float>(m);
    if (physics::World* world = physicsWorld()) world->setMassData(body, *md);
}

void Actor::setAngularMass(double i)
{
    if (!hasPhysicsBody() || !md) return;
    md->I = static_cast<float>(i);
    if (physics::World* world = physicsWorld()) world->setMassData(body, *md);
}

double Actor::getLinearDamping() const { return hasPhysicsBody() ? body->GetLinearDamping() : 0; }
double Actor::getAngularDamping() const { return hasPhysicsBody() ? body->GetAngularDamping() : 0; }

// Damping is changed through the world, so with no world the call does nothing even if a body
// exists.
void Actor::setLinearDamping(double d)
{
    if (physics::World* world = physicsWorld(); world != nullptr && hasPhysicsBody()) {
        world->setLinearDamping(*body, static_cast<float>(d));
    }
}

void Actor::setAngularDamping(double d)
{
    if (physics::World* world = physicsWorld(); world != nullptr && hasPhysicsBody()) {
        world->setAngularDamping(*body, static_cast<float>(d));
    }
}

} // namespace zorvane::models
