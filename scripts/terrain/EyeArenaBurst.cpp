/*
 * Sprays pieces from two kinds of actor that share one set of burst attributes, which speeds()
 * packs for each burst call. One sprays when it gets a named message and is left in place. The
 * other listens to its own actor: a contact gives the feedback and recycles it, and the kill
 * handler does the spraying.
 */
#include "scripts/terrain/EyeArenaBurst.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/lang/Function.h"

namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

constexpr int32_t SPIKE_FRAGMENT = 355;
constexpr int32_t METEOR_FRAGMENT = 319;
constexpr int32_t METEOR_SOUND = 573;
constexpr PieceLook HOLE_DUST = {.type = DUST_TYPE, .grow = 2.0, .elastic = false, .fade = true};
// Members left out keep the defaults of PieceLook; the dust above sets its easing and fade itself.
constexpr PieceLook HOLE_FRAGMENT = {.type = SPIKE_FRAGMENT, .grow = 2.0};

} // namespace

EyeArenaBurst::EyeArenaBurst(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    // The keys are the attribute names as the data spells them, spaces included, so they must
    // match exactly.
    nameMap["Direction 2"] = "_Direction2";
    nameMap["Offset"] = "_Offset";
    nameMap["Minimum Speed"] = "_MinimumSpeed";
    nameMap["Maximum Speed"] = "_MaximumSpeed";
}

void ActorEvents_349::_customEvent_SelfBreak()
{
    // A shout reaches only an enabled behaviour, so the hole does not look at its flag itself.
    auto a = ownActor();
    if (!a) return;
    burst(*a, a->getXCenter(), a->getYCenter(), HOLE_DUST, 6, speeds());
    burst(*a, a->getXCenter(), a->getYCenter(), HOLE_FRAGMENT, 10, speeds());
}

void ActorEvents_349::registerClass()
{
    using T = ActorEvents_349;
    auto b = actorClass<T>("ActorEvents_349");
    registerEyeArenaBurst(b);
    b ZV_METHOD(T, _customEvent_SelfBreak);
    finishClass(b);
}

void ActorEvents_351::init()
{
    auto a = ownActor();
    if (!a) return;
    // shared_from_this needs an object already owned by a shared_ptr, so this belongs in init and
    // would fail in the constructor.
    auto self = shared_from_this();
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfAny"));
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_Selfkilled"));
}

void ActorEvents_351::_event_SelfAny(const Value&)
{
    auto a = ownActor();
    // The live test drops contacts reported once the actor no longer counts as live, so the pulse
    // and haptic are not repeated.
    if (!behaviorEnabled() || !level::live(a)) return;
    sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_FrameScaling");
    level::impactHaptic(0);
    // No burst here: the kill handler sprays 12 pieces, and a second burst would make it 24.
    recycleActor(a);
}

void ActorEvents_351::_event_Selfkilled()
{
    auto a = ownActor();
    // Tests for null only; a live test as in the contact handler could turn away an actor that is
    // being killed.
    if (!behaviorEnabled() || !a) return;
    burst(*a, a->getXCenter(), a->getYCenter(), fragment(METEOR_FRAGMENT), 6, speeds());
    burst(*a, a->getXCenter(), a->getYCenter(), DUST, 6, speeds());
    menu::playEffectIfOn(METEOR_SOUND);
}

void ActorEvents_351::registerClass()
{
    using T = ActorEvents_351;
    auto b = actorClass<T>("ActorEvents_351");
    registerEyeArenaBurst(b);
    b ZV_METHOD(T, _event_SelfAny) ZV_METHOD(T, _event_Selfkilled);
    finishClass(b);
}

} // namespace scripts::terrain
