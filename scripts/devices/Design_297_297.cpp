/*
 * Keeps two linked buttons in opposite states across a press and its release. A press flips this
 * hole's own state and writes the opposite into the partner; the release shows this hole's state
 * and writes the partner's once more, so both pictures agree when the tap ends. The partner is
 * reached by behaviour name and looked up again at each step, since it may be gone between press
 * and release.
 */
#include "scripts/devices/Design_297_297.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr const char* MOLE_BEHAVIOR = "MoleFormBehavior";

} // namespace

Design_297_297::Design_297_297(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameLevelButton(*this, "ButtonName", "frame");
    nameMap["OtherMoleHole"] = "_OtherMoleHole";
}

void Design_297_297::init()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    startTemplate(_NormalAnimation);
    registerListeners();
}

menu::ActorRef Design_297_297::partner() const
{
    auto other = _OtherMoleHole.lock();
    // A hole linked to itself counts as having no partner: the flip of its own state would
    // otherwise be overwritten at once with the opposite.
    if (!level::live(other) || other == self() || !other->behaviors || !other->behaviors->hasBehavior(MOLE_BEHAVIOR)) return nullptr;
    return other;
}

void Design_297_297::setPartner(const menu::ActorRef& other, const char* state, bool show)
{
    other->setValue(MOLE_BEHAVIOR, "_NormalAnimation", Value(state));
    if (show) other->setAnimation(other->getValue(MOLE_BEHAVIOR, "_NormalAnimation").toString());
    menu::pressPulse(other);
}

void Design_297_297::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    auto other = partner();
    if (other) {
        // Flipped before the partner is written, because the partner's state is derived from the
        // new value: a tapped "Out" hole turns "In" and its partner gets "Out".
        if (_NormalAnimation == "Out") {
            _NormalAnimation = "In";
            _customEvent_PlayMoleformSound();
        } else {
            _NormalAnimation = "Out";
        }
    }
    menu::playEffectIfOn(PRESS_CLICK_SOUND);
    menu::selectionHaptic();
    // A partner written "In" keeps showing "Out" until this hole's release.
    if (other) setPartner(other, _NormalAnimation == "Out" ? "In" : "Out", _NormalAnimation != "Out");
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
}

void Design_297_297::onRelease()
{
    auto a = self();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a, {.y = 1.2});
    menu::selectionHaptic();
    auto other = partner();
    if (!other) return;
    // The press has already flipped this hole, so "Out" here means the partner has just gone "In".
    // The press sounds for this hole going "In" and the release for the partner, so a tap on a
    // complete pair asks for the mole sound once.
    const bool partnerIn = _NormalAnimation == "Out";
    setPartner(other, partnerIn ? "In" : "Out", true);
    if (partnerIn) _customEvent_PlayMoleformSound();
}

void Design_297_297::_customEvent_PlayMoleformSound()
{
    if (!behaviorEnabled() || !menu::effectsOn()) return;
    _RandomNumber = randomInt(0, 1);
    menu::playEffect(_RandomNumber == 1 ? 636 : 635);
}

void Design_297_297::registerClass()
{
    using T = Design_297_297;
    auto builder = actorClass<T>("Design_297_297");
    registerLevelButton(builder, "_ButtonName", "_frame");
    builder
        .template property<menu::ActorRef>(
            "_OtherMoleHole", [](T& t) { return t._OtherMoleHole.lock(); }, [](T& t, menu::ActorRef a) { t._OtherMoleHole = a; })
            ZV_METHOD(T, _customEvent_PlayMoleformSound);
    finishClass(builder);
}

} // namespace scripts
