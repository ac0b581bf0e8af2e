/*
 * Drives the switch as a small state machine whose state is the name of the animation it shows.
 * Until _Active is set the inherited update runs; after that each update prunes the touch list,
 * compares it with the shown animation and calls at most one of push, pressDone and releaseDone.
 * Only push starts a timer, which moves "Pushed" on to "Done".
 */
#include "scripts/terrain/Design_295_295.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"

namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

constexpr int32_t PUSH_SOUND = 628;
constexpr double DONE_MS = 650;

} // namespace

Design_295_295::Design_295_295(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    _AllowSlide = true;
    nameMap["Actor"] = "actor";
    nameTouchModel(*this, "ButtonName", "_ButtonName", "frame");
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
}

void Design_295_295::init()
{
    auto a = self();
    if (!a) return;
    // The default name is filled in before setUpRegistry and bindRegistry, so both run with the
    // final one.
    if (buttonName.empty()) buttonName = std::to_string(a->getID());
    // The suffix is added to whatever the field already holds, so init must run once per object: a
    // second run would turn "x" into "xx".
    _ButtonNameX += "x";
    _ButtonNameY += "y";
    setUpRegistry(false);
    bindRegistry();
    registerListeners();
}

void Design_295_295::update()
{
    // Before its pop-in the switch only waits for it; its own animation stays as it is.
    if (!_Active) {
        LevelButton::update();
        return;
    }
    auto a = self();
    if (!_EnableMultiTouch || !a) return;
    prune();
    const bool touched = _TouchingIDs && !_TouchingIDs->empty();
    // While "Pushed" shows, no branch below matches, so touches do nothing for 650 ms. A finger
    // still down when "Done" appears leads to pressDone on the next update.
    const std::string shown = a->getAnimation();
    if (touched && shown == "Normal") push();
    else if (touched && shown == "Done") pressDone();
    else if (!touched && shown == "Done_pressed") releaseDone();
}

void Design_295_295::push()
{
    auto a = self();
    menu::playEffectIfOn(PUSH_SOUND);
    level::impactHaptic(0);
    _customEvent_FrameScaling();
    menu::pressPulse(a);
    a->setAnimation("Pushed");
    // The callback holds the script weakly, so waiting does not keep it alive; if the script or
    // its actor has gone by then, nothing happens.
    std::weak_ptr<LevelButton> weak = weakSelf();
    menu::after(DONE_MS, a, [weak] {
        auto me = weak.lock();
        auto b = me ? me->ownActor() : nullptr;
        if (!b) return;
        b->setAnimation("Done");
        me->_customEvent_FrameScaling();
        menu::pressPulse(b);
    });
}

void Design_295_295::pressDone()
{
    auto a = self();
    menu::playEffectIfOn(PRESS_CLICK_SOUND);
    menu::selectionHaptic();
    _customEvent_FrameScaling();
    menu::pressPulse(a);
    a->setAnimation("Done_pressed");
}

void Design_295_295::releaseDone()
{
    auto a = self();
    _customEvent_FrameScaling();
    menu::selectionHaptic();
    menu::pressPulse(a);
    a->setAnimation("Done");
}

void Design_295_295::registerClass()
{
    using T = Design_295_295;
    auto b = actorClass<T>("Design_295_295");
    registerLevelButton(b, "_ButtonName", "_frame");
    finishClass(b);
}

} // namespace scripts::terrain
