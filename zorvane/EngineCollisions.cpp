// Scene-level collision dispatch, the sound-finished notice and the timed-task registry.

#include "zorvane/Engine.h"

#include "physics/BodyExtras.h"
#include "physics/CollisionMatrix.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/models/actor/Collision.h"

#include <algorithm>

namespace zorvane {

namespace {

using models::actor::Collision;

constexpr int32_t GROUP_KEY_OFFSET = 1000000;

models::Actor* actorOf(physics::BodyOwner* owner) { return dynamic_cast<models::Actor*>(owner); }

// The group a collision side counts with: its fixture's, the body actor's for an inheriting
// fixture, the actor's own when there is no fixture.
int32_t sideGroup(const b2Fixture* shape, physics::BodyOwner* owner)
{
    if (!shape) {
        const models::Actor* actor = actorOf(owner);
        return actor ? actor->groupID : 0;
    }
    const physics::FixtureExtras* extras = physics::extrasOf(shape);
    const int32_t group = extras ? extras->groupID : physics::ACTOR_ID;
    if (group != ::physics::INHERIT_ID) return group;
    const b2Body* body = shape->GetBody();
    if (!body) return ::physics::INHERIT_ID;
    const models::Actor* actor = actorOf(physics::ownerOf(body));
    return actor ? actor->groupID : ::physics::INHERIT_ID;
}

} // namespace

bool Engine::dispatchCollision(int32_t key1, int32_t key2, const std::shared_ptr<Collision>& collision, bool swapped)
{
    auto outer = whenCollidedEvents.find(key1);
    if (outer == whenCollidedEvents.end()) return false;
    auto inner = outer->second.find(key2);
    if (inner == outer->second.end()) return false;
    const event::EventPtr list = inner->second;
    if (swapped) {
        // The copy comes from the record pool and goes back to it once its listeners are done;
        // its points are the original's, which the copy must neither clear nor free. The
        // original keeps its own twin: were it linked to the pooled copy, the next record taken
        // from the pool would be switched with itself.
        auto copy = Collision::get();
        collision->fillSwapped(*copy);
        copy->linkedCollision = collision;
        collision->dispatchCopy = copy;
        event::dispatch(list, {lang::Value(copy)}, {"com.zorvane.Engine", "dispatchCollision"});
        collision->dispatchCopy.reset();
        Collision::recycle(copy);
    } else {
        event::dispatch(list, {lang::Value(collision)}, {"com.zorvane.Engine", "dispatchCollision"});
    }
    // A list whose last listener went is dropped; the dispatch may have changed the tables.
    outer = whenCollidedEvents.find(key1);
    if (outer != whenCollidedEvents.end() && list->length == 0) {
        auto again = outer->second.find(key2);
        if (again != outer->second.end() && again->second == list) outer->second.erase(again);
    }
    return true;
}

void Engine::handleCollision(const ActorPtr& actor, const std::shared_ptr<Collision>& collision)
{
    if (!actor || !collision) return;
    const models::Actor* other = actorOf(collision->otherActor);
    const int32_t otherID = other ? other->ID : 0;
    const int32_t typeA = actor->typeID;
    const int32_t typeB = other ? other->typeID : -1;

    int32_t groupA;
    int32_t groupB;
    if (NO_PHYSICS) {
        const models::Actor* self = actorOf(collision->thisActor);
        groupA = self ? self->groupID : actor->groupID;
        groupB = other ? other->groupID : 0;
    } else {
        groupA = sideGroup(collision->thisShape, collision->thisActor);
        groupB = sideGroup(collision->otherShape, collision->otherActor);
    }

    auto& mine = collisionPairs[actor->ID];
    auto& theirs = collisionPairs[otherID];
    if (mine.count(otherID) != 0 || theirs.count(actor->ID) != 0) return;

    // Marked first: a listener that makes these two collide again in this step is not heard twice.
    collisionPairs[actor->ID][otherID] = false;
    collisionPairs[otherID][actor->ID] = false;

    if (typeA >= 0 || typeB >= 0) {
        if (!collision->otherCollidedWithTerrain) dispatchCollision(typeA, typeB, collision, false);
        if (typeA != typeB) dispatchCollision(typeB, typeA, collision, true);
    }
    if (groupA > -GROUP_KEY_OFFSET && groupB > -GROUP_KEY_OFFSET) {
        const int32_t key1 = groupA + GROUP_KEY_OFFSET;
        const int32_t key2 = groupB + GROUP_KEY_OFFSET;
        dispatchCollision(key1, key2, collision, false);
        if (groupA != groupB) dispatchCollision(key2, key1, collision, true);
    }
}

void Engine::soundFinished(int32_t channelNum)
{
    if (channelNum < 0 || channelNum >= CHANNEL_COUNT) return;
    // The sound's listeners first, then the channel's; the channel is free while they run.
    lang::ObjectPtr clip = finishedClip ? finishedClip(channelNum) : nullptr;
    if (static_cast<std::size_t>(channelNum) < channels.size() && channels[channelNum]) {
        channels[channelNum]->currentSound = nullptr;
        if (!clip) clip = channels[channelNum]->currentClip;
    }
    if (clip) {
        auto found = whenSoundEndedEvents.find(clip);
        if (found != whenSoundEndedEvents.end()) event::dispatch(found->second, {}, {"com.zorvane.Engine", "soundFinished"});
    }
    auto byChannel = whenChannelEndedEvents.find(channelNum);
    if (byChannel != whenChannelEndedEvents.end()) event::dispatch(byChannel->second, {}, {"com.zorvane.Engine", "soundFinished"});
}

void Engine::addTask(const behavior::TimedTaskPtr& task)
{
    if (task) tasks.push_back(task);
}

void Engine::removeTask(const behavior::TimedTaskPtr& task)
{
    auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end()) tasks.erase(found);
}

} // namespace zorvane
