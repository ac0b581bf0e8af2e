/*
 * Takes an actor from script start-up to teardown. initScripts() starts behaviors and announces
 * creation, die() marks the actor and tells the kill listeners while it is still whole, and
 * destroy() then releases its body, animations, lists and behaviors. The dying and destroyed flags
 * are set before other code is called, so calls that come back in see the new state.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/Utils.h"

namespace zorvane::models {

void Actor::initScripts()
{
    // Minimal-physics actors stop here: their behaviors are not initialised and whenCreated does
    // not fire.
    if (physicsMode == MINIMAL_PHYSICS) {
        handlesCollisions = false;
        return;
    }
    handlesCollisions = true;
    auto keep = self();
    if (behaviors) behaviors->initScripts();
    event::dispatch(whenCreated);
}

// Empties the lists in place, so holders of a list keep the same object. whenCreated is left out
// and keeps its listeners.
void Actor::resetListeners()
{
    forgetListeners();
    for (const event::EventPtr& list :
         {whenUpdated, whenDrawing, whenKilled, whenMousedOver, whenPositionStateChanged, whenCollided}) {
        if (list && list->length > 0) list->removeAll();
    }
}

bool Actor::isAlive() const { return !dead && !dying && !recycled; }

void Actor::die()
{
    auto keep = self();
    // Set before any dispatch, so isAlive() already answers false inside the kill listeners.
    dying = true;
    // Both lists are fetched and held before the first dispatch, so listeners that change the
    // engine's map cannot invalidate them. They stay null when nothing is registered for the type
    // or group.
    event::EventPtr typeList;
    event::EventPtr groupList;
    if (auto game = engine.lock()) {
        if (type) {
            if (auto found = game->whenTypeGroupKilledEvents.find(type); found != game->whenTypeGroupKilledEvents.end()) {
                typeList = found->second;
            }
        }
        if (auto group = getGroup()) {
            if (auto found = game->whenTypeGroupKilledEvents.find(group); found != game->whenTypeGroupKilledEvents.end()) {
                groupList = found->second;
            }
        }
    }
    event::dispatch(whenKilled);
    event::dispatch(typeList, {lang::Value(keep)});
    event::dispatch(groupList, {lang::Value(keep)});
    removeAllListeners();
}

void Actor::destroy()
{
    if (destroyed) return;
    // Guards against a second or nested call, and makes addContact() refuse contacts from here on.
    destroyed = true;
    for (const auto& [animName, player] : animationMap) {
        if (player) player->visible = false;
    }
    utils::Utils::removeAllChildren(*this);
    if (body != nullptr && physicsMode == NORMAL_PHYSICS) {
        // Contacts must end while the body still exists and before the maps are cleared below. The
        // body is destroyed only through the world it belongs to; if the actor's present world is
        // another one or null, just the pointer is dropped.
        endAllContacts();
        if (physics::World* world = physicsWorld(); world != nullptr && world == bodyWorld) world->destroyBody(body);
    }
    cancelTweens();
    lastCollided.reset();

    animationMap.clear();
    currAnimation.reset();
    body = nullptr;
    sprite.reset();
    shapeMap.clear();
    originMap.clear();
    defaultAnim.reset();
    registry.reset();
    forgetListeners();
    // Scripts may still hold the lists; they stay, empty, so nothing fires into a torn-down actor.
    for (const event::EventPtr& list : {whenCreated, whenUpdated, whenDrawing, whenKilled, whenMousedOver,
                                        whenPositionStateChanged, whenCollided}) {
        if (list) list->removeAll();
    }
    contacts.clear();
    regionContacts.clear();
    contactCount = collisionsCount = 0;
    releaseCollisionRecords();
    // The definition may outlive this actor through another holder, so its raw back pointer is cut
    // first.
    if (bodyDef) bodyDef->owner = nullptr;
    bodyDef.reset();
    if (behaviors) behaviors->destroy();
}

void Actor::cancelTweens()
{
    if (tweenProps) tweenProps->cancel();
}

void Actor::removeAttachedImages()
{
    for (const auto& image : attachedImages) {
        if (!image) continue;
        // The anchor is reset before the image leaves the actor, so it does not keep pointing at a
        // former parent.
        image->setParentAnchor({});
        removeChild(image);
    }
    attachedImages.clear();
}

} // namespace zorvane::models
