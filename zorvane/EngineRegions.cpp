// Groups, regions, terrain regions and joints of the current scene.

#include "zorvane/Engine.h"

#include "physics/CollisionMatrix.h"
#include "physics/JointIds.h"
#include "physics/World.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/Group.h"

#include <algorithm>

namespace zorvane {

namespace {

// getGroupByName() falls back to this group when it does not know the name.
constexpr int32_t DEFAULT_GROUP = 3;

// One above the highest ID in the table, or 0 when it is empty. IDs 0, 1 and 5 give 6, so gaps
// stay open; once 5 is removed the next is 2, so an ID can come back for a different object.
template <class Table>
int32_t nextFree(const Table& table)
{
    int32_t largest = -1;
    for (int32_t id : table.keys()) largest = std::max(largest, id);
    return largest + 1;
}

// A static body's anchor is the middle of its actor's box; others use their centre of mass.
b2Vec2 anchorOf(b2Body* body)
{
    // Box2D gives a static body no mass and leaves its local centre at the origin, which need not
    // be the middle of the box. A static body whose owner is not an Actor still uses that centre.
    if (body->GetType() == b2_staticBody) {
        if (auto* actor = dynamic_cast<models::Actor*>(physics::ownerOf(body))) {
            return b2Vec2(static_cast<float>(Engine::toPhysicalUnits(actor->cacheWidth) * 0.5),
                          static_cast<float>(Engine::toPhysicalUnits(actor->cacheHeight) * 0.5));
        }
    }
    return body->GetLocalCenter();
}

} // namespace

// INHERIT_ID stands for the actor's own group and is swapped for the real ID before the lookup.
// Without an actor it is looked up as it is.
std::shared_ptr<models::actor::Group> Engine::getGroup(int32_t ID, const ActorPtr& actor) const
{
    if (ID == ::physics::INHERIT_ID && actor) ID = actor->getGroupID();
    return groups.get(ID);
}

std::shared_ptr<models::actor::Group> Engine::getGroup(int32_t ID) const { return getGroup(ID, nullptr); }

std::shared_ptr<models::actor::Group> Engine::getGroupByName(const std::string& name) const
{
    auto found = reverseGroups.find(name);
    return found != reverseGroups.end() ? found->second : groups.get(DEFAULT_GROUP);
}

// --- regions ---

std::shared_ptr<models::Region> Engine::makeRegion(double x, double y, const std::vector<models::scene::ShapePtr>& shapes,
                                                   std::optional<models::scene::SimpleBounds> bounds)
{
    return std::make_shared<models::Region>(self(), x, y, shapes, bounds);
}

std::shared_ptr<models::Terrain> Engine::makeTerrain(double x, double y, const std::vector<models::scene::ShapePtr>& shapes,
                                                     int32_t groupID, int32_t fillColor)
{
    return std::make_shared<models::Terrain>(self(), x, y, shapes, groupID, fillColor);
}

int32_t Engine::nextRegionID() const { return nextFree(regions); }

// An ID of -1 asks for the next free one. A region that brings its own ID takes over whatever
// entry the table had under it.
void Engine::addRegion(const std::shared_ptr<models::Region>& region)
{
    if (!region) return;
    if (region->ID == -1) region->ID = nextRegionID();
    regions.set(region->ID, region);
    // Without physics the region also joins the REGION_ID group. removeRegion() takes it out under
    // the same condition, so the two have to change together.
    if (NO_PHYSICS) {
        if (auto group = groups.get(::physics::REGION_ID)) group->addChild(region);
    }
}

// With offset set, x and y name the top left corner, and the region is moved by half its size to
// put its middle in place: 40 wide at x 100, it is set to 120. The move has to wait for the
// region, whose size is read from it.
std::shared_ptr<models::Region> Engine::createRegion(double x, double y, const models::scene::ShapePtr& shape, bool offset)
{
    auto region = makeRegion(x, y, {shape}, std::nullopt);
    if (!region) return nullptr;
    if (offset) region->setXY(x + region->regionWidth * 0.5, y + region->regionHeight * 0.5);
    addRegion(region);
    return region;
}

// x and y are the top left corner in pixels, with or without physics.
std::shared_ptr<models::Region> Engine::createBoxRegion(double x, double y, double width, double height)
{
    if (NO_PHYSICS) {
        // These bounds start at 0, 0, so no shift by half the size is needed as it is for the
        // centred shape below.
        auto region = makeRegion(x, y, {}, models::scene::SimpleBounds{0, 0, width, height});
        addRegion(region);
        return region;
    }
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox() takes half sizes in physics units: a width of 64 pixels at a physicsScale of 10
    // gives 3.2.
    box->SetAsBox(static_cast<float>(width / physicsScale * 0.5), static_cast<float>(height / physicsScale * 0.5));
    return createRegion(x, y, box, true);
}

// x and y mark the corner of the square around the circle, not its centre: a radius of 20 at x 100
// puts the centre at 120.
std::shared_ptr<models::Region> Engine::createCircularRegion(double x, double y, double radius)
{
    if (NO_PHYSICS) {
        // Without physics the region is given the square around the circle, twice the radius on
        // each side.
        auto region = makeRegion(x, y, {}, models::scene::SimpleBounds{0, 0, 2 * radius, 2 * radius});
        addRegion(region);
        return region;
    }
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = static_cast<float>(radius / physicsScale);
    return createRegion(x, y, circle, true);
}

// The region leaves the table before destroy() runs, so code called from there no longer finds it
// by ID; the local pointer keeps the object alive until the end.
void Engine::removeRegion(int32_t ID)
{
    const auto region = regions.get(ID);
    if (!region) return;
    regions.erase(ID);
    region->destroy();
    if (NO_PHYSICS) {
        if (auto group = groups.get(::physics::REGION_ID)) group->removeChild(region);
    }
}

std::shared_ptr<models::Region> Engine::getRegion(int32_t ID) const { return regions.get(ID); }

std::vector<std::shared_ptr<models::Region>> Engine::getRegions(bool /*alsoTerrain*/) const { return regions.values(); }

bool Engine::isInRegion(const ActorPtr& actor, const std::shared_ptr<models::Region>& region) const
{
    // The table must hold this very region under its ID. One that was removed, or whose ID has
    // passed to another, is reported and contains nobody.
    if (!region || regions.get(region->getID()) != region) {
        lang::trace("Region does not exist.");
        return false;
    }
    // A null actor is outside, without a trace.
    return actor && region->containsActor(*actor);
}

// --- terrain regions ---

int32_t Engine::nextTerrainRegionID() const { return nextFree(terrainRegions); }

// Shifts from corner to middle as createRegion() does, but files the result in terrainRegions.
// That table has its own numbering, so a terrain and a region can carry the same ID.
std::shared_ptr<models::Terrain> Engine::createTerrainRegion(double x, double y, const models::scene::ShapePtr& shape,
                                                             bool offset, int32_t groupID)
{
    auto terrain = makeTerrain(x, y, {shape}, groupID, 0);
    if (!terrain) return nullptr;
    if (offset) terrain->setXY(x + terrain->regionWidth * 0.5, y + terrain->regionHeight * 0.5);
    addTerrainRegion(terrain);
    return terrain;
}

std::shared_ptr<models::Terrain> Engine::createBoxTerrainRegion(double x, double y, double width, double height, int32_t groupID)
{
    auto box = std::make_shared<b2PolygonShape>();
    // The box is centred on its own origin while x and y name its corner, which is why offset is
    // passed as true below.
    box->SetAsBox(static_cast<float>(width / physicsScale * 0.5), static_cast<float>(height / physicsScale * 0.5));
    return createTerrainRegion(x, y, box, true, groupID);
}

std::shared_ptr<models::Terrain> Engine::createCircularTerrainRegion(double x, double y, double radius, int32_t groupID)
{
    auto circle = std::make_shared<b2CircleShape>();
    // A radius of 25 pixels at a physicsScale of 10 becomes 2.5 units.
    circle->m_radius = static_cast<float>(radius / physicsScale);
    return createTerrainRegion(x, y, circle, true, groupID);
}

// Follows the ID rule of addRegion(): -1 takes the next free number, and a given ID replaces the
// entry that had it.
void Engine::addTerrainRegion(const std::shared_ptr<models::Terrain>& terrain)
{
    if (!terrain) return;
    if (terrain->ID == -1) terrain->ID = nextTerrainRegionID();
    terrainRegions.set(terrain->ID, terrain);
}

// Taken out of the table first and destroyed after, as in removeRegion(); an unknown ID does
// nothing.
void Engine::removeTerrainRegion(int32_t ID)
{
    const auto terrain = terrainRegions.get(ID);
    if (!terrain) return;
    terrainRegions.erase(ID);
    terrain->destroy();
}

std::shared_ptr<models::Terrain> Engine::getTerrainRegion(int32_t ID) const { return terrainRegions.get(ID); }

// --- joints ---

int32_t Engine::nextJointID() const
{
    // The same rule as nextFree(), applied to a map of ID and joint pairs: 0 when there are no
    // joints.
    int32_t largest = -1;
    for (const auto& [id, joint] : joints) largest = std::max(largest, id);
    return largest + 1;
}

// The create functions for joints all end here: the joint is made in the world, marked with its ID
// and filed in joints. It gives null without a world or when the world makes no joint, and the
// callers pass that null on.
b2Joint* Engine::registerJoint(const b2JointDef& def, int32_t ID)
{
    if (!world) return nullptr;
    const int32_t id = ID == -1 ? nextJointID() : ID;
    if (auto taken = joints.find(id); taken != joints.end()) {
        // Two joints under one id would leave the first in the world with no way to reach it.
        lang::trace("Joint ID " + std::to_string(id) + " is already taken; the joint that had it is destroyed.");
        world->destroyJoint(taken->second); // its entry goes with it (forgetJoint)
    }
    b2Joint* joint = world->createJoint(def);
    if (!joint) return nullptr;
    // The mark on the joint and the key in the table must agree, because forgetJoint() starts from
    // the mark to find the entry.
    physics::setJointID(*joint, id);
    joints[id] = joint;
    return joint;
}

// Needs both bodies, while the hinge and sliding joints can fall back to the ground body.
b2DistanceJoint* Engine::createStickJoint(b2Body* one, b2Body* two, int32_t jointID, bool collide, float damping,
                                          float frequency)
{
    if (!one || !two || !world) return nullptr;
    b2DistanceJointDef def;
    // anchorOf() gives a point in the body's own frame, but Initialize() wants world points. It
    // takes the joint's length from their present distance, so the bodies should be in place
    // before this call.
    def.Initialize(one, two, one->GetWorldPoint(anchorOf(one)), two->GetWorldPoint(anchorOf(two)));
    def.collideConnected = collide;
    // Turns a frequency in hertz and a damping ratio into the stiffness and damping the definition
    // holds, using the masses of the bodies. Without a positive frequency the damping argument has
    // no effect.
    if (frequency > 0) b2LinearStiffness(def.stiffness, def.damping, frequency, damping, one, two);
    return static_cast<b2DistanceJoint*>(registerJoint(def, jointID));
}

// The two points are pixels in each body's own frame, so they turn with the body: an x1 of 30 at a
// physicsScale of 10 is 3 units from its origin. The joint gets the next free ID.
b2DistanceJoint* Engine::createCustomStickJoint(b2Body* one, double x1, double y1, b2Body* two, double x2, double y2)
{
    if (!one || !two || !world) return nullptr;
    b2DistanceJointDef def;
    const b2Vec2 local1(static_cast<float>(x1 / physicsScale), static_cast<float>(y1 / physicsScale));
    const b2Vec2 local2(static_cast<float>(x2 / physicsScale), static_cast<float>(y2 / physicsScale));
    def.Initialize(one, two, one->GetWorldPoint(local1), two->GetWorldPoint(local2));
    return static_cast<b2DistanceJoint*>(registerJoint(def, -1));
}

// Without a second body the first is pinned to the world's ground body. Angles and motor speed go
// to Box2D unconverted, so they are in radians and radians per second.
b2RevoluteJoint* Engine::createHingeJoint(b2Body* one, b2Body* two, std::optional<b2Vec2> pivot, int32_t jointID,
                                          bool collide, bool limit, bool motor, float lower, float upper, float torque,
                                          float speed)
{
    if (!one || !world) return nullptr;
    if (!two) two = world->groundBody();
    b2Vec2 anchor = one->GetLocalCenter();
    // A pivot is measured in pixels from the origin of the first body; without one the hinge sits
    // at that body's centre of mass.
    if (pivot) anchor = b2Vec2(static_cast<float>(pivot->x / physicsScale), static_cast<float>(pivot->y / physicsScale));
    b2RevoluteJointDef def;
    def.bodyA = one;
    def.bodyB = two;
    def.localAnchorA = anchor;
    // Both anchors come from one world point, so the joint starts with its ends together and does
    // not pull the bodies into place.
    def.localAnchorB = two->GetLocalPoint(one->GetWorldPoint(anchor));
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = motor;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.maxMotorTorque = torque;
    def.motorSpeed = speed;
    return static_cast<b2RevoluteJoint*>(registerJoint(def, jointID));
}

// The line runs along axis in world space, or horizontally when none is given. Its length does not
// matter, as it is normalised: (3, 4) becomes (0.6, 0.8).
b2WheelJoint* Engine::createSlidingJoint(b2Body* one, b2Body* two, std::optional<b2Vec2> axis, int32_t jointID,
                                         bool collide, bool limit, bool motor, float lower, float upper, float force,
                                         float speed)
{
    if (!one || !world) return nullptr;
    if (!two) two = world->groundBody();
    b2Vec2 direction = axis.value_or(b2Vec2(1, 0));
    direction.Normalize();
    b2Vec2 anchor = one->GetWorldCenter();
    // For a static body owned by an Actor the middle of the box replaces the centre of mass, for
    // the reason given in anchorOf().
    if (one->GetType() == b2_staticBody && dynamic_cast<models::Actor*>(physics::ownerOf(one)))
        anchor = one->GetWorldPoint(anchorOf(one));
    b2WheelJointDef def;
    def.Initialize(one, two, anchor, direction);
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = false;
    // These limits are distances along the line, so they are converted from pixels, unlike the
    // angles of a hinge: -50 at a physicsScale of 10 becomes -5.
    def.lowerTranslation = static_cast<float>(lower / physicsScale);
    def.upperTranslation = static_cast<float>(upper / physicsScale);
    // A line joint's motor drives along the line; the world runs it (the library's wheel motor
    // would turn the wheel instead). Stiffness 0 keeps the line rigid.
    def.stiffness = 0;
    def.damping = 0;
    auto* joint = static_cast<b2WheelJoint*>(registerJoint(def, jointID));
    // The motor is tied to a finished joint, so it is added after registering. Its speed is
    // converted from pixels, while the force is passed as given.
    if (joint && motor) world->addLineMotor(*joint, static_cast<float>(speed / physicsScale), force);
    return joint;
}

// Takes in a joint that already exists and gives it a fresh ID, overwriting the one it carried.
// The world is not touched.
void Engine::addJoint(b2Joint* joint)
{
    if (!joint) return;
    const int32_t id = nextJointID();
    physics::setJointID(*joint, id);
    joints[id] = joint;
}

b2Joint* Engine::getJoint(int32_t ID) const
{
    auto found = joints.find(ID);
    return found == joints.end() ? nullptr : found->second;
}

// Leaves the table alone: the entry is dropped by forgetJoint() when the joint really goes.
void Engine::destroyJoint(b2Joint* joint)
{
    if (!joint || !world) return;
    // Refused while the world steps: the joint then stays, and so does its entry.
    world->destroyJoint(joint);
}

void Engine::forgetJoint(b2Joint& joint)
{
    auto entry = joints.find(physics::jointID(joint));
    // The pointer is compared as well as the ID, so a joint whose number has passed to another
    // cannot erase the other's entry.
    if (entry != joints.end() && entry->second == &joint) joints.erase(entry);
}

} // namespace zorvane
