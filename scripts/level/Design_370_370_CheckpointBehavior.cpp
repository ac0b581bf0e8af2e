/*
 * Covers the actor's own box with a trigger region and lights the checkpoint when a member of the
 * players' group enters it. The region handler tests and sets `_CheckpointActivated` before it
 * runs the activation, which stores the game attribute that init reads, so a checkpoint set up
 * while it is on starts lit and ignores its region.
 */
#include "scripts/level/Design_370_370_CheckpointBehavior.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Region.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

void Design_370_370_CheckpointBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    createBoxRegion(a->getX(), a->getY(), a->getWidth(), a->getHeight());
    // The region is fetched as the last one created, so no other region may be created between
    // these two calls.
    auto region = getLastCreatedRegion();
    _CheckpointRegion = Value(region);
    if (menu::gameFlag("CheckpointActive")) {
        _CheckpointActivated = true;
        a->setAnimation("Active");
    }
    // A checkpoint that starts lit listens too; the flag test in the handler turns its entries
    // away.
    if (region) addActorEntersRegionListener(region, zorvane::lang::getMember(shared_from_this(), "_event_EntersRegion"));
}

void Design_370_370_CheckpointBehavior::_event_EntersRegion(const Value& entering)
{
    auto other = menu::actorOf(entering);
    if (!behaviorEnabled() || !other || other->getGroupID() != level::PLAYERS_GROUP || _CheckpointActivated) return;
    _CheckpointActivated = true;
    _customEvent_ActivateCheckpoint();
}

void Design_370_370_CheckpointBehavior::_customEvent_ActivateCheckpoint()
{
    auto a = ownActor();
    // Stored before the actor test, so the progress counts even when there is no actor to animate.
    setGameAttribute("CheckpointActive", Value(true));
    if (!a) return;
    a->setAnimation("Active");
    a->growTo(1.2, 1.4, 0.6, Easing::elasticOut);
    // The delayed shrink holds the actor only weakly: it does not keep it alive, and is skipped
    // once it is gone.
    std::weak_ptr<zorvane::models::Actor> weak = a;
    menu::after(500, a, [weak] {
        if (auto b = weak.lock()) b->growTo(1.0, 1.0, 0.4, Easing::elasticOut);
    });
    menu::playEffectIfOn(672);
}

void Design_370_370_CheckpointBehavior::registerClass()
{
    using T = Design_370_370_CheckpointBehavior;
    auto b = actorClass<T>("Design_370_370_CheckpointBehavior");
    b ZV_FIELD(T, _CheckpointRegion) ZV_FIELD(T, _CheckpointActivated) ZV_METHOD(T, _event_EntersRegion)
        ZV_METHOD(T, _customEvent_ActivateCheckpoint);
    finishClass(b);
}

} // namespace scripts
