/*
 * Acts as a second handle for the fixed pause button: it gives its own press and release feedback,
 * then sends that button an event. The target is looked up once, in `init`.
 */
#include "scripts/pause/Design_368_368.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"

namespace scripts {

using zorvane::lang::Value;

Design_368_368::Design_368_368(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : PauseToggle(placeholder, actor, engine)
{
    namePauseToggle(*this);
    nameMap["PauseButton"] = "_PauseButton";
    _TouchBuffer = 10;
}

void Design_368_368::init()
{
    if (!self()) return;
    startToggle();
    // The level controller makes the fixed button before this one, so it is there to be read.
    _PauseButton = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_PauseButton"));
    registerListeners();
}

void Design_368_368::onPress()
{
    _customEvent_FrameScaling();
    self()->setAnimation(_PressedAnimation);
    pulse(0.9, 0.9);
    menu::selectionHaptic();
    if (menu::effectsOn()) pressClick();
}

void Design_368_368::onRelease()
{
    self()->setAnimation(_NormalAnimation);
    pulse(1.1, 1.1);
    menu::selectionHaptic();
    if (menu::effectsOn()) releaseClick(false);
    // Tested after the feedback, so without a fixed button a tap still animates and sounds but
    // pauses nothing.
    if (!_PauseButton) return;
    // The engine is asked at the release, so the choice stays right even if the pause was changed
    // by other means.
    _PauseButton->say("PauseButtonBehavior", enginePaused() ? "_customEvent_UnPausing" : "_customEvent_PauseScreen", {});
}

void Design_368_368::registerClass()
{
    using T = Design_368_368;
    auto builder = actorClass<T>("Design_368_368");
    registerPauseToggle(builder);
    builder ZV_FIELD(T, _PauseButton);
    finishClass(builder);
}

} // namespace scripts
