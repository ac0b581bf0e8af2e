/*
 * Gives spike blocks their shared set-up, press bubble and press reaction. The constructor only
 * maps names to fields; a derived script calls setUp and makeBubble itself, and both do nothing
 * without an actor.
 */
#include "scripts/terrain/SpikeBlock.h"

#include "scripts/GameIds.h"

#include <numbers>

namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

constexpr double QUICK_PULSE_SECONDS = 0.05;

} // namespace

SpikeBlock::SpikeBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                       int32_t pressSound)
    : LevelButton(placeholder, actor, engine), pressSound(pressSound)
{
    _AllowSlide = true;
    nameMap["Actor"] = "actor";
    nameTouchModel(*this, "Button Name", "_ButtonName", "Frame");
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
    nameMap["Spinning"] = "_Spinning";
    nameMap["SpikesUP"] = "_SpikesUP";
    BurstAttributes::name(nameMap);
}

void SpikeBlock::setUp()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    a->setAnimation(_PressedAnimation);
    bindRegistry();
}

void SpikeBlock::makeBubble(bool turned)
{
    auto a = self();
    if (!a) return;
    _PressAnimation = menu::createOnLayerOf(BLOCK_BUBBLE_TYPE, *a);
    // If the bubble cannot be made, `_PressAnimation` stays null, so code that uses it has to test
    // it.
    if (!_PressAnimation) return;
    _PressAnimation->moveToTop();
    if (turned) _PressAnimation->setAngle(std::numbers::pi / 2);
    _PressAnimation->setXCenter(a->getXCenter());
    _PressAnimation->setYCenter(a->getYCenter());
    _PressAnimation->alpha = 0;
}

void SpikeBlock::onPress()
{
    auto a = self();
    // Tested before anything is played or changed, so a tap during a turn gives no click, haptic
    // or pulse and leaves the animation alone.
    if (_Spinning || !a) return;
    menu::playEffectIfOn(pressSound);
    menu::selectionHaptic();
    _customEvent_FrameScaling();
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a, {.seconds = QUICK_PULSE_SECONDS});
}

} // namespace scripts::terrain
