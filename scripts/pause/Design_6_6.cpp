/*
 * Shows one of two animations as fingers land on, slide over and leave the button. The finger
 * handlers do nothing while `_ButtonActive` is false; `onRelease` does not look at that flag.
 */
#include "scripts/pause/Design_6_6.h"

#include "zorvane/behavior/Script.h"

namespace scripts {

using zorvane::lang::Value;

Design_6_6::Design_6_6(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : HudButton(placeholder, actor, engine)
{
    nameMap["ButtonActive"] = "_ButtonActive";
}

void Design_6_6::onRelease() { self()->setAnimation(_NormalAnimation); }

void Design_6_6::fingerDown()
{
    if (!_ButtonActive) return;
    if (auto a = self()) a->setAnimation(_PressedAnimation);
    // Set after the pressed look is shown, so "In" first appears when the finger lifts or slides
    // off, and stays the resting look from then on.
    _NormalAnimation = "In";
}

void Design_6_6::fingerSlidOn()
{
    if (!_ButtonActive) return;
    if (auto a = self()) a->setAnimation(_PressedAnimation);
}

void Design_6_6::fingerSlidOff()
{
    if (!_ButtonActive) return;
    if (auto a = self()) a->setAnimation(_NormalAnimation);
}

bool Design_6_6::fingerLifts()
{
    // While inactive, a lift leaves the animation as it is and reports false.
    if (!_ButtonActive) return false;
    if (auto a = self()) a->setAnimation(_NormalAnimation);
    return true;
}

void Design_6_6::registerClass()
{
    using T = Design_6_6;
    auto builder = actorClass<T>("Design_6_6");
    registerHudButton(builder);
    builder ZV_FIELD(T, _ButtonActive);
    finishClass(builder);
}

} // namespace scripts
