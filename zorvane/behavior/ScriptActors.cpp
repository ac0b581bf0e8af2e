// The script API's actors, actor types, groups and regions, and the world-wide physics
// settings that scripts may change.
#include "zorvane/behavior/Script.h"

#include "physics/BodyExtras.h"
#include "physics/CollisionMatrix.h"
#include "physics/World.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace zorvane::behavior {

namespace {

// The limit is inclusive on both sides: exactly WORLD_REACH or its negative passes, anything
// beyond fails, and NaN or an infinity fails the finite test.
bool inWorld(double at) { return std::isfinite(at) && std::abs(at) <= lang::WORLD_REACH; }

// A new actor's place: beyond the world an actor could not be placed or simulated.
bool placeFits(std::string_view operation, double x, double y)
{
    // One refusal covers both coordinates, so a place that is bad in x and y is traced once.
    return inWorld(x) && inWorld(y) ? true : args::refuse(operation, "position within the world");
}

using models::Actor;


// A null reference counts as not alive, so callers can use the actor after this one test.
bool liveActor(const Script::ActorRef& actor) { return actor && actor->isAlive(); }

// True only when the actor is in normal physics mode and has a body; callers rely on it before
// they dereference actor->body.
bool physicsActor(const Script::ActorRef& actor)
{
    return actor && actor->physicsMode == models::NORMAL_PHYSICS && actor->body != nullptr;
}

// Remembers what a creation made, also when it made nothing.
Script::ActorRef created(Script::ActorRef actor)
{
    // Overwrites the previous result even with null, so after a failed creation
    // getLastCreatedActor answers null and not an older actor.
    Script::lastCreatedActor = actor;
    return actor;
}

Script::RegionRef createdRegion(Script::RegionRef region)
{
    Script::lastCreatedRegion = region;
    return region;
}

} // namespace

// The cast passes a null through, so a creation that failed reads as null here.
Script::ActorRef Script::getLastCreatedActor() { return std::dynamic_pointer_cast<Actor>(lastCreatedActor); }

// Checks the engine, then the type, then the place, and sends every exit through created so that
// the last created actor always matches the latest call. Without an engine it gives up silently;
// the other two failures leave a warning.
Script::ActorRef Script::createRecycledActor(const ActorTypeRef& type, double x, double y, int32_t layerPosition)
{
    Engine* game = args::engine();
    if (!game) return created(nullptr);
    // The comma operator runs refuse for its trace, drops its false, and returns the null that
    // created has just recorded.
    if (!type) return args::refuse("createRecycledActor", "actor type"), created(nullptr);
    if (!placeFits("createRecycledActor", x, y)) return created(nullptr);
    return created(game->getRecycledActorOfType(type, x, y, layerPosition));
}

Script::ActorRef Script::createRecycledActorOnLayer(const ActorTypeRef& type, double x, double y, const LayerRef& layer)
{
    Engine* game = args::engine();
    if (!game) return created(nullptr);
    if (!type) return args::refuse("createRecycledActorOnLayer", "actor type"), created(nullptr);
    if (!layer) return args::refuse("createRecycledActorOnLayer", "layer"), created(nullptr);
    if (!placeFits("createRecycledActorOnLayer", x, y)) return created(nullptr);
    // Hands the engine the layer's ID, where createRecycledActor hands it a layer position; the
    // two numbers are not interchangeable.
    return created(game->getRecycledActorOfTypeOnLayer(type, x, y, layer->ID));
}

Script::ActorRef Script::createActor(const ActorTypeRef& type, double x, double y, int32_t layerID)
{
    Engine* game = args::engine();
    // The place is checked before the engine is tested, so a bad position is traced even while no
    // game runs.
    if (!placeFits("createActor", x, y)) return created(nullptr);
    // The engine reports a missing type itself.
    return created(game ? game->createActorOfType(type, x, y, layerID) : nullptr);
}

void Script::recycleActor(const ActorRef& actor)
{
    Engine* game = args::engine();
    // An actor that is already recycled is no longer alive, so recycling it a second time is
    // turned away here. The cast to void lets a function without a result trace and return in one
    // statement.
    if (!liveActor(actor)) return (void)args::refuse("recycleActor", "live actor");
    if (game) game->recycleActor(actor);
}

void Script::createActorInNextScene(const ActorTypeRef& type, double x, double y, int32_t layerID)
{
    if (!type) return (void)args::refuse("createActorInNextScene", "actor type");
    if (!placeFits("createActorInNextScene", x, y)) return;
    // Nothing passes through created, so getLastCreatedActor keeps its earlier answer after this
    // call.
    if (Engine* game = args::engine()) game->createActorInNextScene(type, x, y, layerID);
}

Script::ActorTypeRef Script::getActorTypeByName(const std::string& name)
{
    // The map holds resources of several kinds; a name that belongs to another kind fails the cast
    // and gives null.
    return std::dynamic_pointer_cast<models::actor::ActorType>(Data::get().resourceMap.get(name));
}

Script::ActorTypeRef Script::getActorType(int32_t id)
{
    return std::dynamic_pointer_cast<models::actor::ActorType>(Data::get().resources.get(id));
}

std::vector<Script::ActorTypeRef> Script::getAllActorTypes() { return Data::get().getAllActorTypes(); }

std::vector<Script::ActorRef> Script::getActorsOfType(const ActorTypeRef& type)
{
    Engine* game = args::engine();
    // A missing type and a missing engine both give an empty vector, so callers can loop over the
    // result without a test.
    if (!type) return args::refuse("getActorsOfType", "actor type"), std::vector<ActorRef>{};
    return game ? game->getActorsOfType(type) : std::vector<ActorRef>{};
}

Script::ActorRef Script::getActor(int32_t id)
{
    Engine* game = args::engine();
    return game ? game->getActor(id) : nullptr;
}

Script::GroupRef Script::getActorGroup(int32_t id)
{
    Engine* game = args::engine();
    return game ? game->getGroup(id) : nullptr;
}

Script::GroupRef Script::getGroupByName(const std::string& name)
{
    Engine* game = args::engine();
    return game ? game->getGroupByName(name) : nullptr;
}

// Finds the group of one side of a collision. Without the physics library the collision record
// names the group; with it, the shape's extras do, and a shape marked INHERIT_ID takes the group
// of the actor that owns its body. The id found is then looked up in the engine, so the shape
// matters only with physics and the record only without.
Script::GroupRef Script::internalGetGroup(const ActorRef& actor, b2Fixture* shape, const models::actor::Collision* event)
{
    Engine* game = args::engine();
    if (!game) return nullptr;
    int32_t groupID = ::physics::INHERIT_ID;
    if (Engine::NO_PHYSICS) {
        if (!event) return args::refuse("internalGetGroup", "collision"), nullptr;
        // The actor is viewed as a BodyOwner to compare its identity with the record's actorA.
        // With groupA 3 and groupB 5, actorA gets 3; any other actor, or a null one, gets 5.
        const auto* side = static_cast<const physics::BodyOwner*>(actor.get());
        groupID = actor && side == event->actorA ? event->groupA : event->groupB;
    } else if (!shape) {
        lang::trace("internalGetGroup - Warning - null shape passed in");
        // With no shape to ask, the actor's own group is returned directly, without the id lookup
        // at the end.
        return actor ? actor->getGroup() : nullptr;
    } else {
        const physics::FixtureExtras* extras = physics::extrasOf(shape);
        // A shape that carries no extras is treated as belonging to the ACTOR_ID group.
        groupID = extras ? extras->groupID : physics::ACTOR_ID;
        if (groupID == ::physics::INHERIT_ID) {
            // A shape without a body gives a null owner, and an owner that is not an Actor fails
            // the cast. Both end in the warning below, and the lookup then runs with INHERIT_ID
            // unchanged.
            auto* owner = dynamic_cast<Actor*>(shape->GetBody() ? physics::ownerOf(shape->GetBody()) : nullptr);
            if (owner) {
                groupID = owner->groupID;
            } else {
                lang::trace("internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body");
            }
        }
    }
    return game->getGroup(groupID);
}

Script::RegionRef Script::getLastCreatedRegion() { return std::dynamic_pointer_cast<models::Region>(lastCreatedRegion); }

namespace {

// The physics library stops the program on a shape whose area is next to nothing, or on a
// position it cannot hold: a region narrower than a pixel, or beyond the world, is refused here.
bool regionFits(std::string_view operation, std::initializer_list<double> place, std::initializer_list<double> sizes)
{
    for (double at : place) {
        if (!inWorld(at)) return args::refuse(operation, "position within the world");
    }
    for (double size : sizes) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too; "size < 1" would let it through. A size of exactly 1 passes, 0.5 does not,
        // and an infinity fails the upper limit.
        if (!(size >= 1) || size > lang::WORLD_REACH) return args::refuse(operation, "size of one pixel or more");
    }
    return true;
}

} // namespace

Script::RegionRef Script::createBoxRegion(double x, double y, double width, double height)
{
    Engine* game = args::engine();
    // A refusal returns before createdRegion, so the last created region stays as it was. When the
    // engine is missing, null is recorded instead.
    if (!regionFits("createBoxRegion", {x, y}, {width, height})) return nullptr;
    return createdRegion(game ? game->createBoxRegion(x, y, width, height) : nullptr);
}

Script::RegionRef Script::createCircularRegion(double x, double y, double radius)
{
    Engine* game = args::engine();
    // The radius itself is tested as the size, so the smallest circle accepted has radius 1 and is
    // two pixels across.
    if (!regionFits("createCircularRegion", {x, y}, {radius})) return nullptr;
    return createdRegion(game ? game->createCircularRegion(x, y, radius) : nullptr);
}

Script::RegionRef Script::getRegion(int32_t id)
{
    Engine* game = args::engine();
    return game ? game->getRegion(id) : nullptr;
}

void Script::removeRegion(int32_t id)
{
    if (Engine* game = args::engine()) game->removeRegion(id);
}

std::vector<Script::RegionRef> Script::getAllRegions()
{
    Engine* game = args::engine();
    std::vector<RegionRef> all;
    if (!game) return all;
    for (const RegionRef& region : game->getRegions()) {
        // Null entries are skipped, so callers may use each region in the result without a test.
        if (region) all.push_back(region);
    }
    return all;
}

bool Script::isInRegion(const ActorRef& actor, const RegionRef& region)
{
    Engine* game = args::engine();
    // A refusal answers false, the same as an actor outside the region; only the trace tells the
    // two apart.
    if (!liveActor(actor)) return args::refuse("isInRegion", "live actor");
    if (!region) return args::refuse("isInRegion", "region");
    return game && game->isInRegion(actor, region);
}

std::vector<Script::ActorRef> Script::getActorsInRegion(const RegionRef& region)
{
    Engine* game = args::engine();
    std::vector<ActorRef> inside;
    if (!region) return args::refuse("getActorsInRegion", "region"), inside;
    if (!game) return inside;
    // The region stores actor ids, not actors, so each one is looked up again. The answer is added
    // even when it is null, which means callers must test the entries; the by-name operation turns
    // such an entry into an empty Value.
    for (const auto& [key, actorID] : region->getContainedActors()) inside.push_back(game->getActor(actorID));
    return inside;
}

void Script::setGravity(double x, double y)
{
    Engine* game = args::engine();
    if (!game) return;
    // The engine keeps the values as well as the world, because getGravity falls back on these
    // fields when there is no world. The world receives them rounded to float.
    game->gravityX = x;
    game->gravityY = y;
    if (game->world) game->world->box2d().SetGravity(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
}

b2Vec2& Script::getGravity()
{
    // The physics library hands its gravity out by value only, so the scratch vector serves in
    // both cases: it holds the world's gravity when there is a world; change gravity with setGravity.
    Engine* game = args::engine();
    if (game && game->world) {
        dummyVec = game->world->box2d().GetGravity();
    } else {
        dummyVec.Set(static_cast<float>(game ? game->gravityX : 0.0), static_cast<float>(game ? game->gravityY : 0.0));
    }
    // The reference is to one shared vector that the next call overwrites, so a caller that needs
    // the value for longer must copy it.
    return dummyVec;
}

// The switch is static and so applies to the physics world as a whole, not to one actor. In this
// file makeActorPassThroughTerrain is what turns it off again.
void Script::enableContinuousCollisions() { physics::World::continuousPhysics = true; }

double Script::toPhysicalUnits(double pixels) { return Engine::toPhysicalUnits(pixels); }

double Script::toPixelUnits(double metres) { return Engine::toPixelUnits(metres); }

// Marks one actor for continuous collision. With the physics library this takes two settings, the
// world-wide switch and the bullet flag on the actor's body; without it, a flag on the actor does
// the work.
void Script::makeActorNotPassThroughTerrain(const ActorRef& actor)
{
    if (!Engine::NO_PHYSICS) physics::World::continuousPhysics = true;
    if (!liveActor(actor)) return (void)args::refuse("makeActorNotPassThroughTerrain", "live actor");
    if (Engine::NO_PHYSICS) {
        // Only actors in simple physics mode are given the flag; for an actor in another mode the
        // call has no effect and leaves no trace.
        if (actor->physicsMode == models::SIMPLE_PHYSICS) actor->continuousCollision = true;
    } else if (physicsActor(actor)) {
        actor->body->SetBullet(true);
    }
}

void Script::makeActorPassThroughTerrain(const ActorRef& actor)
{
    if (!liveActor(actor)) return (void)args::refuse("makeActorPassThroughTerrain", "live actor");
    if (Engine::NO_PHYSICS) {
        if (actor->physicsMode == models::SIMPLE_PHYSICS) actor->continuousCollision = false;
        return;
    }
    if (!physicsActor(actor)) return;
    // Must come before the scan below: while its own flag was still set, this actor would be found
    // as a bullet and the switch would never go off.
    actor->body->SetBullet(false);
    Engine* game = args::engine();
    if (!game) return;
    // The switch stays on while any live body is still a bullet.
    for (const ActorRef& other : game->allActors.values()) {
        if (physicsActor(other) && other->body->IsBullet()) return;
    }
    // This is the same switch that enableContinuousCollisions sets, so that setting ends here as
    // well.
    physics::World::continuousPhysics = false;
}

// Publishes the functions above to scripts that call by name. Each operation unpacks its arguments
// by position and calls the typed function, and those without a result answer an empty Value. An
// object that is missing or of the wrong class arrives as null, so the typed functions' own
// refusals cover bad script input.
void Script::registerActorMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    using models::actor::ActorType;
    using models::scene::layers::RegularLayer;
    // Turns a vector of references into a script list and keeps the positions: a null item becomes
    // an empty Value and is not dropped. The operations capture this helper by copy, because they
    // run after this function has returned.
    const auto list = [](const auto& items) {
        auto out = lang::makeList();
        for (const auto& item : items) out->push_back(item ? Value(item) : Value());
        return Value(out);
    };
    builder.operation("getLastCreatedActor", [](Script&, const Args&) { return Value(getLastCreatedActor()); })
        .operation("createRecycledActor",
                   [](Script&, const Args& a) {
                       return Value(createRecycledActor(object<ActorType>(a, 0), number(a, 1), number(a, 2), integer(a, 3)));
                   })
        .operation("createRecycledActorOnLayer",
                   [](Script&, const Args& a) {
                       return Value(createRecycledActorOnLayer(object<ActorType>(a, 0), number(a, 1), number(a, 2),
                                                               object<RegularLayer>(a, 3)));
                   })
        .operation("createActor",
                   [](Script&, const Args& a) {
                       // The test is on the number of arguments, not on their content: with three
                       // arguments the layer is -1, while a null passed as the fourth reads as 0.
                       return Value(createActor(object<ActorType>(a, 0), number(a, 1), number(a, 2),
                                                given(a, 3) ? integer(a, 3) : -1));
                   })
        .operation("recycleActor",
                   [](Script&, const Args& a) {
                       recycleActor(object<Actor>(a, 0));
                       return Value();
                   })
        .operation("createActorInNextScene",
                   [](Script&, const Args& a) {
                       createActorInNextScene(object<ActorType>(a, 0), number(a, 1), number(a, 2),
                                              given(a, 3) ? integer(a, 3) : -1);
                       return Value();
                   })
        .operation("getActorTypeByName", [](Script&, const Args& a) { return Value(getActorTypeByName(text(a, 0))); })
        .operation("getActorType", [](Script&, const Args& a) { return Value(getActorType(integer(a, 0))); })
        .operation("getAllActorTypes", [list](Script&, const Args&) { return list(getAllActorTypes()); })
        .operation("getActorsOfType",
                   [list](Script&, const Args& a) { return list(getActorsOfType(object<ActorType>(a, 0))); })
        .operation("getActor", [](Script&, const Args& a) { return Value(getActor(integer(a, 0))); })
        .operation("getActorGroup", [](Script&, const Args& a) { return Value(getActorGroup(integer(a, 0))); })
        .operation("getGroupByName", [](Script&, const Args& a) { return Value(getGroupByName(text(a, 0))); })
        .operation("getLastCreatedRegion", [](Script&, const Args&) { return Value(getLastCreatedRegion()); })
        .operation("createBoxRegion",
                   [](Script&, const Args& a) {
                       return Value(createBoxRegion(number(a, 0), number(a, 1), number(a, 2), number(a, 3)));
                   })
        .operation("createCircularRegion",
                   [](Script&, const Args& a) { return Value(createCircularRegion(number(a, 0), number(a, 1), number(a, 2))); })
        .operation("getRegion", [](Script&, const Args& a) { return Value(getRegion(integer(a, 0))); })
        .operation("removeRegion",
                   [](Script&, const Args& a) {
                       removeRegion(integer(a, 0));
                       return Value();
                   })
        .operation("getAllRegions", [list](Script&, const Args&) { return list(getAllRegions()); })
        .operation("isInRegion",
                   [](Script&, const Args& a) {
                       return Value(isInRegion(object<Actor>(a, 0), object<models::Region>(a, 1)));
                   })
        .operation("getActorsInRegion",
                   [list](Script&, const Args& a) { return list(getActorsInRegion(object<models::Region>(a, 0))); })
        .operation("setGravity",
                   [](Script&, const Args& a) {
                       setGravity(number(a, 0), number(a, 1));
                       return Value();
                   })
        .operation("getGravity",
                   [](Script&, const Args&) {
                       // Values cannot hold the vector itself: scripts by name get its two numbers.
                       const b2Vec2& gravity = getGravity();
                       // The map is a fresh copy, so a script that writes to it does not change
                       // the gravity; setGravity does that.
                       auto pair = lang::makeMap();
                       pair->set("x", static_cast<double>(gravity.x));
                       pair->set("y", static_cast<double>(gravity.y));
                       return Value(pair);
                   })
        .operation("internalGetGroup",
                   [](Script& s, const Args& a) {
                       // By name the shape comes from the record: the side of the actor given.
                       auto actor = object<Actor>(a, 0);
                       auto record = object<models::actor::Collision>(a, 2);
                       b2Fixture* shape = nullptr;
                       // The shape argument serves only as a null test, and its value is never
                       // used. When it is not null, the record supplies thisShape if the actor is
                       // its thisActor, and otherShape otherwise. When it is null or there is no
                       // record, shape stays null, and internalGetGroup with physics on falls back
                       // on the actor's own group.
                       if (record && !at(a, 1).isNull()) {
                           const auto* side = static_cast<const physics::BodyOwner*>(actor.get());
                           shape = side == record->thisActor ? record->thisShape : record->otherShape;
                       }
                       // The raw pointer stays valid through the call because the local record
                       // still holds its reference.
                       return Value(s.internalGetGroup(actor, shape, record.get()));
                   })
        .operation("enableContinuousCollisions",
                   [](Script&, const Args&) {
                       enableContinuousCollisions();
                       return Value();
                   })
        .operation("toPhysicalUnits", [](Script&, const Args& a) { return Value(toPhysicalUnits(number(a, 0))); })
        .operation("toPixelUnits", [](Script&, const Args& a) { return Value(toPixelUnits(number(a, 0))); })
        .operation("makeActorNotPassThroughTerrain",
                   [](Script&, const Args& a) {
                       makeActorNotPassThroughTerrain(object<Actor>(a, 0));
                       return Value();
                   })
        .operation("makeActorPassThroughTerrain", [](Script&, const Args& a) {
            makeActorPassThroughTerrain(object<Actor>(a, 0));
            return Value();
        });
}

} // namespace zorvane::behavior
