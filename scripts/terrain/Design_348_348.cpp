/*
 * Turns a spike block to its other direction through timers that one release starts. onRelease
 * notes the present direction and raises _Spinning, which shuts out further releases until the
 * swap of animations and flags has run. Apart from that, init stamps solid cells and
 * _event_SelfKilled clears them; both work the cells out afresh from the actor's position, so the
 * clear matches the stamp as long as the block stays in place.
 */
#include "scripts/terrain/Design_348_348.h"

#include "scripts/GameIds.h"
#include "scripts/terrain/Burst.h"
#include "zorvane/lang/Function.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::terrain {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t SPIKE_TOGGLE_PRESS_SOUND = 642;
constexpr int32_t RELEASE_SOUND = 643;
constexpr int32_t SPIKE_BLOCK_FRAGMENT_TYPE = 355;
constexpr double STAMP_INSET = 25; // pixels right of the left edge
constexpr int SPIKE_TOGGLE_MOST_COLUMNS = 2;

// A turn's timeline in ms after the release.
constexpr double STRETCH_MS = 100;
constexpr double SECOND_PART_FROM_UP_MS = 160;
constexpr double SECOND_PART_FROM_DOWN_MS = 240;
// Must stay later than both second parts: this leaves the second part 420 ms when turning from up
// and 340 ms when turning from down.
constexpr double TURNED_MS = 580;
constexpr double SETTLED_MS = 780;

} // namespace

Design_348_348::Design_348_348(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : SpikeBlock(placeholder, actor, engine, SPIKE_TOGGLE_PRESS_SOUND)
{
}

Footprint Design_348_348::footprint() const
{
    auto a = self();
    if (!a) return {};
    // A block with its left edge at 100 stamps from x = 125.
    return footprintAt(a->getX() + STAMP_INSET, a->getYCenter(), columnsFor(_TileWidth, SPIKE_TOGGLE_MOST_COLUMNS));
}

void Design_348_348::init()
{
    auto a = self();
    if (!a) return;
    setUp();
    putStamp(footprint(), SOLID_TILE);
    makeBubble(false);
    registerListeners();
    addListener(a->whenKilled, zorvane::lang::getMember(shared_from_this(), "_event_SelfKilled"));
}

void Design_348_348::onRelease()
{
    auto a = self();
    // A release during a turn is dropped; otherwise two sets of timers would mix their animations.
    if (_Spinning || !a) return;
    menu::playEffectIfOn(RELEASE_SOUND);
    menu::selectionHaptic();
    later<Design_348_348>(STRETCH_MS, [](Design_348_348& block) {
        if (auto b = block.self()) b->growTo(1.15, 1.4, 0.14, Easing::linear);
    });
    _Spinning = true;
    // Copied now and captured by the timers, so both parts and the swap belong to the same turn
    // whatever happens to the field.
    const bool up = _SpikesUP;
    a->setAnimation(up ? "Rotate_SpikeUp_Part1" : "Rotate_SpikeDown_Part1");
    later<Design_348_348>(up ? SECOND_PART_FROM_UP_MS : SECOND_PART_FROM_DOWN_MS, [up](Design_348_348& block) {
        if (auto b = block.self()) b->setAnimation(up ? "Rotate_SpikeUp_Part2" : "Rotate_SpikeDown_Part2");
    });
    later<Design_348_348>(TURNED_MS, [up](Design_348_348& block) {
        // With up true the block ends with "Out_SpikeDown" and _SpikesUP false, so the next
        // release takes the "Rotate_SpikeDown" path. The animation names and the flag have to
        // change together.
        block._NormalAnimation = up ? "Out_SpikeDown" : "Out_SpikeUp";
        block._PressedAnimation = up ? "Press_SpikeDown" : "Press_SpikeUp";
        if (auto b = block.self()) b->setAnimation(block._NormalAnimation);
        block._Spinning = false;
        block._SpikesUP = !up;
    });
    later<Design_348_348>(TURNED_MS, [](Design_348_348& block) {
        block._customEvent_FrameScaling();
        if (auto b = block.self()) b->growTo(0.95, 0.9, 0.2, Easing::elasticOut);
    });
    later<Design_348_348>(SETTLED_MS, [](Design_348_348& block) {
        auto b = block.self();
        // The block accepts a release again from 580 ms. One at 700 ms sets _Spinning, so this
        // step at 780 ms stands back and leaves the scale to the new turn, which brings its own
        // settling step.
        if (b && !block._Spinning) b->growTo(1.0, 1.0, 0.1, Easing::elasticOut);
    });
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "Out", a);
}

void Design_348_348::_event_SelfKilled()
{
    auto a = self();
    if (!behaviorEnabled() || !a) return;
    clearStamp(footprint());
    // The bubble is an actor of its own, so it has to be recycled separately.
    if (_PressAnimation) recycleActor(_PressAnimation);
    menu::playEffectIfOn(BREAK_SOUND);
    standardBurst(*a, SPIKE_BLOCK_FRAGMENT_TYPE, speeds());
}

void Design_348_348::registerClass()
{
    using T = Design_348_348;
    auto b = actorClass<T>("Design_348_348");
    registerSpikeBlock(b);
    b ZV_METHOD(T, _event_SelfKilled);
    finishClass(b);
}

} // namespace scripts::terrain
