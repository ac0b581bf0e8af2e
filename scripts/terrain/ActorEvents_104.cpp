/*
 * Breaks a push block in one pass when _customEvent_BreakSelf arrives: flash, toggle off, empty
 * look, tiles cleared, sound, then two bursts. The flash depends on an actor reference fetched
 * from the toggle behavior, and the bursts draw their speeds from the inherited attributes.
 */
#include "scripts/terrain/ActorEvents_104.h"

#include "scripts/GameIds.h"
#include "scripts/terrain/Burst.h"
#include "scripts/terrain/CollisionStamp.h"

namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

constexpr const char* TOGGLE_BEHAVIOR = "PushformBehavior";
constexpr int32_t PUSH_BLOCK_FRAGMENT_TYPE = 106;
constexpr int PUSH_BLOCK_PIECES = 12;
constexpr int DUST_PUFFS = 6;

} // namespace

ActorEvents_104::ActorEvents_104(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    BurstAttributes::name(nameMap);
    nameMap["PressAnimation"] = "_PressAnimation";
    nameMap["Normal Animation"] = "_NormalAnimation";
}

void ActorEvents_104::_customEvent_BreakSelf()
{
    auto a = ownActor();
    if (!a) return;
    // A block without the toggle reads none here, with the engine's warning.
    _PressAnimation = menu::actorOf(a->getValue(TOGGLE_BEHAVIOR, "_PressAnimation"));
    // Has to follow the assignment above, because it uses the reference just stored; a null one
    // plays no flash.
    _customEvent_PushedInAnimation();
    a->disableBehavior(TOGGLE_BEHAVIOR);
    a->setAnimation("Empty");
    clearStamp(footprintAt(a->getX(), a->getY(), 2));
    menu::playEffectIfOn(BREAK_SOUND);
    // speeds() refers to _Direction itself, so both bursts write to that field and it ends with
    // the last puff's angle. The final argument reports each fragment to the level controller; the
    // dust goes unreported.
    burst(*a, a->getXCenter(), a->getYCenter(), fragment(PUSH_BLOCK_FRAGMENT_TYPE), PUSH_BLOCK_PIECES, speeds(), true);
    burst(*a, a->getXCenter(), a->getYCenter(), DUST, DUST_PUFFS, speeds());
}

void ActorEvents_104::_customEvent_PushedInAnimation()
{
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", actor.lock());
}

void ActorEvents_104::registerClass()
{
    using T = ActorEvents_104;
    auto b = actorClass<T>("ActorEvents_104");
    registerBurstAttributes(b);
    b ZV_FIELD(T, _PressAnimation) ZV_FIELD(T, _NormalAnimation) ZV_METHOD(T, _customEvent_BreakSelf)
            ZV_METHOD(T, _customEvent_PushedInAnimation);
    finishClass(b);
}

} // namespace scripts::terrain
