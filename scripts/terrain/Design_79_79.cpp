/*
 * Passes solid ground along a chain of blocks. update polls for a touch on the solid block and
 * calls onPress, which clears _Active and the cells at once and starts timers that empty the block
 * and then call arrive. arrive sets the next block's _Active, stamps cells at that block's
 * position and plays its entrance, reaching its script by behaviour name. The timer callbacks
 * capture weak references and check them when they fire.
 */
#include "scripts/terrain/Design_79_79.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <limits>

namespace scripts::terrain {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr const char* PUSHFORM_BEHAVIOR = "MovePushformBehavior";
constexpr double BUBBLE_ABOVE = 30;
constexpr int32_t PUSHFORM_PRESS_SOUND = 601;
constexpr int32_t ARRIVE_SOUND = 602;
constexpr int32_t ARRIVE_CLICK = 533;
constexpr int PUSHFORM_MOST_COLUMNS = 6;

// The blocks pulse vertically only: up to 1.1, and back to 1.0.
void stretch(const menu::ActorRef& a)
{
    // The null test lets timers hand in the result of lock() directly, here and in settle.
    if (a) a->growTo(1.0, 1.1, 0.1, Easing::elasticOut);
}
void settle(const menu::ActorRef& a)
{
    if (a) a->growTo(1.0, 1.0, 0.1, Easing::elasticOut);
}

// Milliseconds of "TimeToNextPlace" seconds, truncated; refused (traced, 0) when no finite number.
double moveDelay(double seconds)
{
    const double ms = seconds * 1000;
    // 1.2345 seconds gives 1234 ms. A negative time is refused like NaN or infinity, and so is one
    // whose milliseconds exceed the int32_t maximum, 2147483647.
    if (std::isfinite(ms) && ms >= 0 && ms <= std::numeric_limits<int32_t>::max()) return std::trunc(ms);
    zorvane::lang::trace("MovePushformBehavior: TimeToNextPlace " + std::to_string(seconds) + " refused; the next place comes at once");
    return 0;
}

} // namespace

Design_79_79::Design_79_79(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameTouchModel(*this, "ButtonName", "_ButtonName", "frame");
    nameMap["ControlButton"] = "_ControlButton";
    nameMap["ScreenWidth"] = "_ScreenWidth";
    nameMap["ScreenHeight"] = "_ScreenHeight";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
    nameMap["NextPlaceToArrive"] = "_NextPlaceToArrive";
    nameMap["TimeToNextPlace"] = "_TimeToNextPlace";
    nameMap["MoveLine"] = "_MoveLine";
}

Footprint Design_79_79::footprint(double x, double y, double tileWidth)
{
    // Works from plain coordinates, not from this block's actor, because arrive needs the cells at
    // another block's position.
    return footprintAt(x, y, columnsFor(tileWidth, PUSHFORM_MOST_COLUMNS));
}

void Design_79_79::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    _ScreenWidth = getScreenWidth();
    _ScreenHeight = getScreenHeight();
    // An active block keeps the animation it was made with.
    if (!_Active) a->setAnimation("Empty");
    bindRegistry();
    // Only a block that starts solid stamps here; the others get their cells from arrive, run by
    // the block before them.
    if (_Active) putStamp(footprint(a->getX(), a->getY(), _TileWidth), SOLID_TILE);
    createBubble(BLOCK_BUBBLE_TYPE, BUBBLE_ABOVE);
    registerListeners();
}

bool Design_79_79::onScreen(double x, double y) const
{
    // Both edges count as inside: with a width of 480, x = 480 passes and 480.5 does not.
    return x >= 0 && x <= _ScreenWidth && y >= 0 && y <= _ScreenHeight;
}

void Design_79_79::update()
{
    auto a = self();
    if (!_EnableMultiTouch || !a) return;
    prune();
    // onPress clears _Active, so a finger held down triggers it once. The animation test also
    // holds back a touch on an arriving block, which is active already but shows "Pressed", as
    // long as that is not its normal animation.
    if (_Active && _TouchingIDs && !_TouchingIDs->empty() && a->getAnimation() == _NormalAnimation) onPress();
}

void Design_79_79::onPress()
{
    // The call from update comes after its null test, so the actor is used here without another.
    auto a = self();
    _Active = false;
    _customEvent_PushedInAnimation();
    _customEvent_FrameScaling();
    clearStamp(footprint(a->getX(), a->getY(), _TileWidth));
    menu::playEffectIfOn(PUSHFORM_PRESS_SOUND);
    menu::selectionHaptic();
    a->setAnimation(_PressedAnimation);
    stretch(a);
    // Fixed at the press: a later change of _TimeToNextPlace does not affect this move. The next
    // place and the move line, by contrast, are read when their timers fire.
    const double delay = moveDelay(_TimeToNextPlace);
    std::weak_ptr<Design_79_79> me = std::static_pointer_cast<Design_79_79>(shared_from_this());
    std::weak_ptr<zorvane::models::Actor> weak = a;
    // The block pulses twice: it stretches at 0 and 200 ms and settles at 100 and 300 ms.
    menu::after(100, a, [weak] { settle(weak.lock()); });
    // The delay starts counting here, not at the press, so a TimeToNextPlace of 1.0 brings the
    // next place about 1200 ms after the press.
    menu::after(200, a, [me, weak, delay] {
        auto block = weak.lock();
        auto self = me.lock();
        if (!block || !self) return;
        stretch(block);
        block->setAnimation("Empty");
        if (self->_MoveLine) self->_MoveLine->setAnimation("On");
        // Made inside the task pass, this task counts the step it is made in: it fires one step
        // before `delay` has run out.
        menu::after(delay, block, [me] {
            if (auto self = me.lock()) self->arrive(self->nextPlace.lock());
        });
    });
    menu::after(300, a, [weak] { settle(weak.lock()); });
}

void Design_79_79::arrive(const menu::ActorRef& next)
{
    auto a = self();
    if (!a) return;
    // Switched off before the next place is checked, so the line does not stay "On" when there is
    // nowhere to go.
    if (_MoveLine) _MoveLine->setAnimation("Off");
    if (!level::live(next)) {
        zorvane::lang::trace("MovePushformBehavior: the block has no NextPlaceToArrive; it stays empty");
        return;
    }
    // The strings are looked up at run time, so renaming the field or the behaviour without
    // changing them would break the hand-over with no compile error.
    next->setValue(PUSHFORM_BEHAVIOR, "_Active", Value(true));
    next->setAnimation("Pressed");
    stretch(next);
    putStamp(footprint(next->getX(), next->getY(), _TileWidth), SOLID_TILE);
    std::weak_ptr<zorvane::models::Actor> weakNext = next;
    menu::after(100, a, [weakNext] {
        auto n = weakNext.lock();
        if (!n) return;
        // Sent to the next block's script so that it flashes its own bubble; a direct call would
        // flash the bubble of the block just left.
        n->say(PUSHFORM_BEHAVIOR, "_customEvent_PushedOutAnimation", {});
        if (menu::effectsOn()) {
            menu::playEffect(ARRIVE_SOUND);
            menu::playEffect(ARRIVE_CLICK);
        }
        menu::selectionHaptic();
        n->setAnimation("Out");
        settle(n);
    });
    menu::after(200, a, [weakNext] { stretch(weakNext.lock()); });
    menu::after(300, a, [weakNext] { settle(weakNext.lock()); });
}

void Design_79_79::_customEvent_PushedInAnimation()
{
    // The bubble may be null, in which case the flash is skipped and the rest of the press goes
    // on; the arrival works alike.
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", actor.lock());
}

void Design_79_79::_customEvent_PushedOutAnimation()
{
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "Out", actor.lock());
}

void Design_79_79::registerClass()
{
    using T = Design_79_79;
    auto b = actorClass<T>("Design_79_79");
    registerLevelButton(b, "_ButtonName", "_frame");
    b ZV_FIELD(T, _ControlButton) ZV_FIELD(T, _ScreenWidth) ZV_FIELD(T, _ScreenHeight);
    // Registered with its own getter and setter because the field is a weak pointer: reading gives
    // a strong reference, or null once that actor is gone, and writing takes no ownership.
    b.template property<menu::ActorRef>(
        "_NextPlaceToArrive", [](T& t) { return t.nextPlace.lock(); }, [](T& t, menu::ActorRef next) { t.nextPlace = next; });
    b ZV_FIELD(T, _TimeToNextPlace) ZV_FIELD(T, _MoveLine) ZV_METHOD(T, _customEvent_PushedInAnimation)
            ZV_METHOD(T, _customEvent_PushedOutAnimation);
    finishClass(b);
}

} // namespace scripts::terrain
