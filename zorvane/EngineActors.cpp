// Actor creation, removal and the actor pool.

#include "zorvane/Engine.h"

#include "physics/World.h"
#include "zorvane/Data.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/actor/Sprite.h"
#include "zorvane/models/scene/Layer.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

// Coordinate given to x, y, colX and colY of a recycled actor, which stays allocated while it
// waits in the pool; a reuse writes real positions over it.
constexpr double PARKED = 1000000;
// Placement angles are in degrees while std::cos and std::sin take radians: 90 degrees becomes
// about 1.5708.
constexpr double DEG_TO_RAD = 0.01745329251994278;

// Looks up with find, so asking about a key without listeners adds no entry to the table. The
// result is returned by value and does not refer into a table that listeners may change.
template <class Table, class Key>
event::EventPtr listFor(Table& table, const Key& key)
{
    auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

} // namespace

// Builds and registers an actor but neither starts its scripts nor announces it; createActorOfType
// does both afterwards. A placement without a type is accepted: the actor then gets no sprite,
// body definition or name from a type.
Engine::ActorPtr Engine::createActor(const models::scene::ActorInstance& placement)
{
    const ActorTypePtr type = placement.actorType;
    models::Actor::Setup setup;
    if (type) {
        setup.sprite = std::dynamic_pointer_cast<models::actor::Sprite>(Data::get().resources.get(type->spriteID));
        if (!NO_PHYSICS) setup.bodyDef = type->bodyDef;
        setup.autoScale = type->autoScale;
        setup.ignoreGravity = type->ignoreGravity;
        setup.physicsMode = type->physicsMode;
    }
    setup.ID = placement.elementID;
    setup.groupID = placement.groupID;
    setup.x = placement.x;
    setup.y = placement.y;
    setup.layerID = placement.layerID;
    setup.width = -1;
    setup.height = -1;
    setup.behaviorValues = placement.behaviorValues;
    setup.actorType = type;
    const ActorPtr actor = models::Actor::create(self(), setup);

    // The turn has to be about the actor's centre. When the origin is offset, it is moved to the
    // centre for the turn and then put back, with halves cut to whole pixels: a width of 33 gives
    // 16.
    if (placement.angle != 0) {
        if (actor->currOffset.x != 0 || actor->currOffset.y != 0) {
            const platform::geom::Point origin = actor->currOrigin;
            actor->setOriginPoint(static_cast<int32_t>(actor->cacheWidth * 0.5), static_cast<int32_t>(actor->cacheHeight * 0.5));
            actor->setAngle(placement.angle, false);
            actor->setOriginPoint(static_cast<int32_t>(origin.x), static_cast<int32_t>(origin.y));
        } else {
            actor->setAngle(placement.angle, false);
        }
    }
    // Scaling moves an off-centre origin away from the centre, so the position is corrected first.
    // For a 40 by 20 actor with centre (20, 10), origin (30, 10), offset (10, 0), scale 2 and
    // angle 0, dx is (30 - 20) * 2 - 10 = 10 and dy is 0, so x grows by 10. At 90 degrees the same
    // shift goes to y.
    if (placement.scaleX != 1 || placement.scaleY != 1) {
        const double cx = std::trunc(actor->cacheWidth * 0.5);
        const double cy = std::trunc(actor->cacheHeight * 0.5);
        const double ox = actor->currOrigin.x;
        const double oy = actor->currOrigin.y;
        if (ox != cx || oy != cy) {
            const double a = placement.angle * DEG_TO_RAD;
            const double dx = (ox - cx) * placement.scaleX - actor->currOffset.x;
            const double dy = (oy - cy) * placement.scaleY - actor->currOffset.y;
            actor->setX(actor->getX(false) + std::cos(a) * dx - std::sin(a) * dy);
            actor->setY(actor->getY(false) + std::sin(a) * dx + std::cos(a) * dy);
        }
        actor->growTo(placement.scaleX, placement.scaleY, 0);
    }
    if (type) actor->name = type->name;

    // The actor joins the pool list at birth, while still in use; its recycled flag alone tells
    // whether it is free. Without a type, the placement's actorID is the key.
    const int32_t typeKey = type ? type->ID : placement.actorID;
    recycledActorsOfType[typeKey].push_back(actor);

    if (!type || type->physicsMode != models::MINIMAL_PHYSICS) {
        if (auto group = groups.get(placement.groupID)) group->addChild(actor);
    }

    // The ID must be final before allActors is keyed by it. Placed actors keep theirs and push
    // nextID up, so later ones cannot collide: with nextID at 5, placing element 12 makes it 12,
    // and the next unplaced actor gets 13.
    if (placement.elementID == models::scene::ActorInstance::UNPLACED_ID) {
        ++nextID;
        actor->ID = nextID;
    } else {
        nextID = std::max(nextID, placement.elementID);
    }
    allActors.set(actor->ID, actor);

    actor->internalUpdate(0, false);
    actor->updateDrawingMatrix();

    if (type && type->ID != -1) actorsOfType[type->ID].push_back(actor);
    behavior::Script::lastCreatedActor = actor;
    return actor;
}

// Tells the type's listeners first, then the group's. Both callers run initScripts beforehand, so
// listeners meet an actor whose scripts have been initialised.
void Engine::fireCreated(const ActorPtr& actor)
{
    // Both lists are looked up first: a listener may register another one.
    const auto byType = actor->type ? listFor(whenTypeGroupCreatedEvents, lang::ObjectPtr(actor->type)) : nullptr;
    const auto group = actor->getGroup();
    const auto byGroup = group ? listFor(whenTypeGroupCreatedEvents, lang::ObjectPtr(group)) : nullptr;
    if (byType && byType->length > 0) event::dispatch(byType, {lang::Value(actor)}, {"com.zorvane.Engine", "fireCreated"});
    if (byGroup && byGroup->length > 0) event::dispatch(byGroup, {lang::Value(actor)}, {"com.zorvane.Engine", "fireCreated"});
}

// Coordinates are cut toward zero to fit the placement, so 12.9 becomes 12. A null type is traced
// and gives a null actor, which callers must expect.
Engine::ActorPtr Engine::createActorOfType(const ActorTypePtr& type, double x, double y, int32_t layerID)
{
    if (!type) {
        lang::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    models::scene::ActorInstance placement(models::scene::ActorInstance::UNPLACED_ID, static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1, layerID,
                                           -1, 0, type->groupID, type->ID, std::nullopt, false);
    placement.actorType = type;
    const ActorPtr actor = createActor(placement);
    actor->initScripts();
    fireCreated(actor);
    return actor;
}

// Takes an actor out of play but keeps the object for reuse. Kill listeners run first, while it
// still has its position, layer and ID; only then is its state reset. Its entries in
// recycledActorsOfType and actorsOfType stay.
void Engine::recycleActor(const ActorPtr& actor)
{
    if (!actor || actor->recycled) return;
    const auto byType = actor->type ? listFor(whenTypeGroupKilledEvents, lang::ObjectPtr(actor->type)) : nullptr;
    const auto group = actor->getGroup();
    const auto byGroup = group ? listFor(whenTypeGroupKilledEvents, lang::ObjectPtr(group)) : nullptr;
    event::dispatch(actor->whenKilled, {}, {"com.zorvane.Engine", "recycleActor"});
    if (byType) event::dispatch(byType, {lang::Value(actor)}, {"com.zorvane.Engine", "recycleActor"});
    if (byGroup) event::dispatch(byGroup, {lang::Value(actor)}, {"com.zorvane.Engine", "recycleActor"});
    if (actor->recycled) return; // a killed listener recycled it already

    if (actor->isHUD) actor->unanchorFromScreen();
    if (actor->alwaysSimulate) actor->makeSometimesSimulate(false);
    actor->firstMove = false;
    actor->setXY(PARKED, PARKED, false, true);
    actor->colX = actor->colY = PARKED;
    actor->recycled = true;
    actor->killLeaveScreen = false;
    actor->lastScreenState = actor->lastSceneState = false;
    actor->cancelTweens();
    actor->clearFilters();
    actor->resetBlendMode();
    actor->alpha = 1;
    actor->realScaleX = actor->realScaleY = 1;
    actor->switchToDefaultAnimation();
    actor->disableActorDrawing();
    actor->removeAttachedImages();
    actor->removeAllListeners();
    actor->resetListeners();
    removeActorFromLayer(actor, actor->getLayer());
    // The body is only unlinked, not destroyed, so that a reuse can link the same one again. Its
    // bullet flag goes back to the definition's value, or to false without a definition.
    if (actor->physicsMode == models::NORMAL_PHYSICS && actor->body && world) {
        // Disabling the body ends its contacts through the contact listener.
        world->unlinkBody(actor->body);
        actor->body->SetBullet(actor->bodyDef ? actor->bodyDef->bullet : false);
    }
    actor->xSpeed = actor->ySpeed = actor->rSpeed = 0;
    actor->continuousCollision = false;
    // Pending timed tasks must go now, or they would run against the pooled actor or its next use.
    behavior::removeTasksOf(tasks, *actor);
    allActors.erase(actor->ID);
}

// Reuses the first free actor in the type's pool and creates one only when none is free. A null
// type also goes to createActorOfType, which reports it.
Engine::ActorPtr Engine::getRecycledActorOfTypeOnLayer(const ActorTypePtr& type, double x, double y, int32_t layerID)
{
    if (!type) return createActorOfType(type, x, y, layerID);
    auto& pool = recycledActorsOfType[type->ID];
    auto found = std::find_if(pool.begin(), pool.end(), [](const ActorPtr& actor) { return actor && actor->recycled; });
    if (found == pool.end()) return createActorOfType(type, x, y, layerID);
    // Copied out of the pool because the scripts and listeners run below may create actors of this
    // type, growing the vector and invalidating the iterator.
    const ActorPtr actor = *found;

    actor->createTime = getTimer();
    allActors.set(actor->ID, actor);
    // Clearing recycled before any script runs keeps a nested request from being handed this same
    // actor.
    actor->dead = actor->dying = actor->recycled = actor->killLeaveScreen = false;
    actor->switchToDefaultAnimation();
    // Customised behaviours are thrown away and rebuilt from the type's own values; otherwise the
    // existing ones are just enabled again.
    if (actor->customizedBehaviors) {
        actor->customizedBehaviors = false;
        actor->behaviors = std::make_shared<behavior::BehaviorManager>();
        initBehaviors(*actor->behaviors, type->behaviorValues, actor, self(), false);
    } else {
        actor->enableAllBehaviors();
    }
    if (actor->physicsMode == models::NORMAL_PHYSICS && actor->body && world) world->relinkBody(actor->body);
    // A fresh map, so nothing stored during the previous use carries over.
    actor->registry = lang::makeMap();
    actor->enableActorDrawing();
    actor->setXY(x, y, false, true);
    if (actor->physicsMode == models::NORMAL_PHYSICS) {
        actor->colX = x;
        actor->colY = y;
    }
    actor->setAngle(0, false);
    actor->setIgnoreGravity(actor->defaultGravity);
    actor->alpha = 1;
    actor->realScaleX = actor->realScaleY = 1;
    if (actor->bodyDef) actor->continuousCollision = actor->bodyDef->bullet;
    actor->updateDrawingMatrix(true);
    moveActorToLayer(actor, std::dynamic_pointer_cast<models::scene::Layer>(getLayerById(layerID)));
    actor->initScripts();
    fireCreated(actor);
    return actor;
}

// Takes a layer's position in the order, not its ID, and passes -1 when no layer is there. An
// actor obtained while the engine is paused is paused too.
Engine::ActorPtr Engine::getRecycledActorOfType(const ActorTypePtr& type, double x, double y, int32_t layerPosition)
{
    const LayerPtr layer = getLayerByOrder(layerPosition);
    const ActorPtr actor = getRecycledActorOfTypeOnLayer(type, x, y, layer ? layer->ID : -1);
    if (actor && paused) {
        actor->updateDrawingMatrix();
        actor->pause();
    }
    return actor;
}

// Removes an actor for good, unlike recycleActor. It leaves recycledActorsOfType alone, so a
// caller must drop the pool entry itself, as optimizePool does.
void Engine::removeActor(const ActorPtr& actor)
{
    if (!actor) return;
    allActors.erase(actor->ID);
    removeActorFromLayer(actor, actor->getLayer());
    if (auto group = groups.get(actor->getGroupID())) group->removeChild(actor);
    actor->destroy();
    if (actor->type && actor->typeID != -1) {
        auto list = actorsOfType.find(actor->typeID);
        if (list != actorsOfType.end()) {
            auto found = std::find(list->second.begin(), list->second.end(), actor);
            if (found != list->second.end()) list->second.erase(found);
        }
    }
}

// Destroys the idle actors and keeps those in use: a pool of five with three recycled ends with
// two. The idle ones are gathered first because erasing while walking the pool would invalidate
// the loop.
void Engine::optimizePool()
{
    for (auto& [typeID, pool] : recycledActorsOfType) {
        std::vector<ActorPtr> free;
        for (const auto& actor : pool)
            if (actor && actor->recycled) free.push_back(actor);
        for (const auto& actor : free) {
            auto found = std::find(pool.begin(), pool.end(), actor);
            if (found != pool.end()) pool.erase(found);
            removeActor(actor);
        }
    }
}

Engine::ActorPtr Engine::getActor(int32_t ID) const { return allActors.get(ID); }

// Returns the live list, not a copy, so creating or removing actors of the type changes it under
// the caller. It can hold recycled actors. On a miss the result is a per-thread scratch list that
// is emptied at each miss.
std::vector<Engine::ActorPtr>& Engine::getActorsOfType(const ActorTypePtr& type)
{
    if (!type) {
        lang::traceWarning("Error: getActorsOfType was passed a null type");
        static thread_local std::vector<ActorPtr> none;
        none.clear();
        return none;
    }
    auto found = actorsOfType.find(type->ID);
    if (found != actorsOfType.end()) return found->second;
    static thread_local std::vector<ActorPtr> empty;
    empty.clear();
    return empty;
}

// The pool mixes idle and active actors, so callers must test recycled on each entry. Null means a
// null type or no pool yet.
std::vector<Engine::ActorPtr>* Engine::getRecycledActorsOfType(const ActorTypePtr& type)
{
    if (!type) return nullptr;
    auto found = recycledActorsOfType.find(type->ID);
    return found == recycledActorsOfType.end() ? nullptr : &found->second;
}

} // namespace zorvane
