/*
 * Flips a spike block between two states through a brief half-turn. A release is accepted only
 * while _Spinning is clear; flip then sets the new animations and opens the block again, while two
 * separate tasks play the wobble and the frame pulse. inTouchBox supplies the touch test, in
 * screen coordinates, with a box widened at the sides and cut at top and bottom.
 */
#include "scripts/terrain/Design_352_352.h"

#include "zorvane/utils/motion/Easing.h"

namespace scripts::terrain {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t ROTATING_PRESS_SOUND = 532;
constexpr int32_t RELEASE_SOUNDS[] = {637, 638};
constexpr double FLIP_MS = 50;
constexpr double WOBBLE_MS = 100;

} // namespace

Design_352_352::Design_352_352(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : SpikeBlock(placeholder, actor, engine, ROTATING_PRESS_SOUND)
{
    nameMap["NegativeTouchBuffer"] = "_NegativeTouchBuffer";
}

void Design_352_352::init()
{
    setUp();
    makeBubble(true);
    registerListeners();
}

bool Design_352_352::inTouchBox(double x, double y) const
{
    auto a = self();
    if (!a) return false;
    const double left = a->getScreenX() - _TouchBuffer, right = a->getScreenX() + a->getWidth() + _TouchBuffer;
    // With the default 45, a block 150 high at screen y 300 takes touches between 345 and 405. The
    // comparisons are strict, so a block 90 high or less takes none.
    const double top = a->getScreenY() + _NegativeTouchBuffer, bottom = a->getScreenY() + a->getHeight() - _NegativeTouchBuffer;
    return left < x && x < right && top < y && y < bottom;
}

void Design_352_352::onRelease()
{
    auto a = self();
    if (_Spinning || !a) return;
    if (menu::effectsOn()) {
        // Drawn only when effects are on; otherwise _RandomNumber keeps its last value.
        _RandomNumber = randomInt(0, 1);
        menu::playEffect(RELEASE_SOUNDS[_RandomNumber == 1 ? 1 : 0]);
    }
    menu::selectionHaptic();
    _Spinning = true;
    a->setAnimation("HALF");
    const bool wasUp = _SpikesUP;
    later<Design_352_352>(FLIP_MS, [wasUp](Design_352_352& block) { block.flip(wasUp); });
    later<Design_352_352>(WOBBLE_MS, [](Design_352_352& toggle) {
        auto b = toggle.self();
        if (!b) return;
        b->growTo(1.1, 1.3, 0.25, Easing::elasticOut);
        // Started from inside the wobble, so the scale settles about 350 ms after the release.
        toggle.later<Design_352_352>(250, [](Design_352_352& me) {
            if (auto c = me.self()) c->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
        });
    });
    later<Design_352_352>(WOBBLE_MS, [](Design_352_352& toggle) { toggle._customEvent_FrameScaling(); });
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "Out", a, 1.1, 1.0);
}

void Design_352_352::flip(bool wasUp)
{
    _NormalAnimation = wasUp ? "DOWN_OUT" : "UP_OUT";
    _PressedAnimation = wasUp ? "DOWN_PRESSED" : "UP_PRESSED";
    if (auto a = self()) a->setAnimation(_NormalAnimation);
    // Cleared at 50 ms, before the wobble begins, so a new release can already be accepted while
    // the block is still moving.
    _Spinning = false;
    _SpikesUP = !wasUp;
}

void Design_352_352::registerClass()
{
    using T = Design_352_352;
    auto b = actorClass<T>("Design_352_352");
    registerSpikeBlock(b);
    b ZV_FIELD(T, _NegativeTouchBuffer);
    finishClass(b);
}

} // namespace scripts::terrain
