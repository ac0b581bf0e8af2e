/*
 * Gathers the helpers that level scripts share: null-tolerant questions about actors, collision
 * tiles, slow motion, the search for the hero and the butterflies. They work on the engine's
 * current objects and keep nothing between calls, except for the slow motion, whose request
 * counter is common to all callers.
 */
#include "scripts/level/LevelSupport.h"

#include "physics/BodyOwner.h"
#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/native/Taptic.h"

namespace scripts::level {

using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// The hit-stop that is running now; a restore belongs to the request it was made for.
struct HitStopState {
    // Number of the newest request; it only counts up, and each pending restore compares its own
    // number with it.
    int latest = 0;
};
HitStopState hitStops;

constexpr int NORMAL_STEP = 10;

} // namespace

ActorRef actorOf(physics::BodyOwner* owner)
{
    auto* actor = dynamic_cast<zorvane::models::Actor*>(owner);
    return actor ? actor->self() : nullptr;
}

bool live(const ActorRef& actor) { return actor && !actor->dead && !actor->recycled; }

// Two null actors give the same number, so equal results alone do not prove a shared group.
int32_t groupOf(const ActorRef& actor) { return actor ? actor->getGroupID() : INT32_MIN; }

int32_t typeOf(const ActorRef& actor) { return actor && actor->getType() ? actor->getType()->ID : INT32_MIN; }

ActorRef onFront(int32_t type)
{
    using zorvane::behavior::Script;
    return Script::createRecycledActor(Script::getActorType(type), 0, 0, Script::FRONT);
}

void impactHaptic(int32_t style)
{
    if (menu::gameFlag("HapticFeedback")) zorvane::native::Taptic::tapticImpact(style);
}

// For example, a request for 100 ms at time 0 gets number 1 and another at 50 ms gets number 2. At
// 100 ms the first restore finds 2 as the latest and does nothing; at 150 ms the second sets the
// step to 10. The newest request's `step` applies at once, even if it is smaller than the one
// running.
void hitStop(double ms, int step)
{
    zorvane::Engine::STEP_SIZE = step;
    const int request = ++hitStops.latest;
    menu::after(ms, nullptr, [request] {
        if (request == hitStops.latest) zorvane::Engine::STEP_SIZE = NORMAL_STEP;
    });
}

void putSolidTile(int32_t row, int32_t col)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    Script::setTileAt(row, col, engine->getLayerByName(COLLISION_LAYER), TILESET, SOLID_TILE);
}

void removeSolidTile(int32_t row, int32_t col)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    Script::removeTileAt(row, col, engine->getLayerByName(COLLISION_LAYER));
}

void destroyFixtures(zorvane::models::Actor& actor)
{
    auto* world = actor.physicsWorld();
    // Outside the normal physics mode, or without a body or a world, the actor is left as it is.
    if (actor.physicsMode != zorvane::models::NORMAL_PHYSICS || !actor.getBody() || !world) return;
    // Take the next fixture before destroying this one.
    for (b2Fixture* f = actor.getBody()->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        world->destroyFixture(f);
        f = next;
    }
}

std::vector<ActorRef> liveHeroes()
{
    std::vector<ActorRef> heroes;
    auto group = Script::getActorGroup(PLAYERS_GROUP);
    if (!group) return heroes;
    // The players' group is the hero's alone in the game's data; an actor placed there by
    // mistake (a coin without its own group) is not taken for him when he carries his behaviour.
    for (const auto& member : group->list)
        if (live(member) && member->behaviors && member->behaviors->hasBehavior(PLAYER_BEHAVIOR)) heroes.push_back(member);
    // If no live member carries the behaviour, the second pass takes every live member, so the
    // result is empty only when the group does not exist or has nobody alive.
    if (!heroes.empty()) return heroes;
    for (const auto& member : group->list)
        if (live(member)) heroes.push_back(member);
    return heroes;
}

// Starting at 0, four calls give 371, 377, 373 and 375 and leave `place` at 0 again. The
// comparisons are exact: a value such as 1.5 falls to the last branch, gives 375 and restarts the
// cycle.
int nextButterflyType(double& place)
{
    int type;
    if (place <= 0) type = 371, place = 1;
    else if (place == 1) type = 377, place = 2;
    else if (place == 2) type = 373, place = 3;
    else type = 375, place = 0;
    return type;
}

ActorRef releaseButterfly(int type, double x, double y, bool fromRight)
{
    using zorvane::behavior::ScaleUtils;
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return nullptr;
    auto fly = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, engine->getLayerByName("Top01"));
    if (!fly) return nullptr;
    fly->makeAlwaysSimulate();
    fly->moveToTop();
    fly->setAnimation("Moving");
    ScaleUtils::scale("size", Script::randomInt(100, 120), *fly);
    fly->setYVelocity(Script::randomFloatBetween(-3, 3));
    if (fromRight) {
        // Has to follow the size step, because it reads the width scale as it stands now and sets
        // its negative.
        ScaleUtils::scale("width", -ScaleUtils::getScale("w", *fly), *fly);
        fly->setXVelocity(Script::randomFloatBetween(-12, -8));
    } else {
        fly->setXVelocity(Script::randomFloatBetween(8, 12));
    }
    return fly;
}

} // namespace scripts::level
