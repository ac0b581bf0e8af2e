/*
 * Fires shots from a tappable actor and limits their rate with a flag. Every press shows the
 * pressed pose and a pulse, but it fires only while _ReadyToShoot is set; fire clears the flag and
 * readyLater sets it again by timer, as init does for the first shot. The sign from facing(), 1 or
 * -1, runs through speed, scale and pulse, so one path serves both directions.
 */
#include "scripts/terrain/Design_316_316.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::terrain {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t SHOT_TYPE = 456;
constexpr const char* SHOT_SCRIPT = "ActorEvents_456";
constexpr int32_t SHOT_SOUND = 626;
constexpr double READY_MS = 500;
constexpr double SHOT_SPEED = 12;
// Where the shot's top-left corner starts, from the cannon's own.
constexpr double RIGHT_MUZZLE_X = 34;
// For a cannon at x 200 the shot starts at 190 facing left and at 234 facing right.
constexpr double LEFT_MUZZLE_X = -10;
constexpr double MUZZLE_Y = 13;

} // namespace

Design_316_316::Design_316_316(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameTouchModel(*this, "ButtonName", "_ButtonName", "frame");
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
    nameMap["Player"] = "_Player";
    nameMap["ReadyToShoot"] = "_ReadyToShoot";
    nameMap["DirectionRight"] = "_DirectionRight";
}

void Design_316_316::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    a->setAnimation(_PressedAnimation);
    bindRegistry();
    readyLater();
    // The minus sign flips the picture and 100 keeps its full width.
    if (!_DirectionRight) ScaleUtils::scale("width", -100, *a);
    registerListeners();
}

void Design_316_316::readyLater()
{
    std::weak_ptr<LevelButton> weak = weakSelf();
    menu::after(READY_MS, actor.lock(), [weak] {
        // The cast back from LevelButton is valid because the pointer came from this object's own
        // weakSelf().
        if (auto me = std::static_pointer_cast<Design_316_316>(weak.lock())) me->_ReadyToShoot = true;
    });
}

void Design_316_316::onPress()
{
    auto a = self();
    a->setAnimation(_PressedAnimation);
    if (_ReadyToShoot) fire();
    // The pulse gets the sign for both its ends; a plain 1 would turn a left-facing cannon to the
    // right.
    menu::pressPulse(a, {.x = facing(), .backX = facing()});
}

void Design_316_316::onRelease()
{
    auto a = self();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a, {.x = facing(), .backX = facing()});
}

void Design_316_316::fire()
{
    auto a = self();
    // Cleared before the shot is created, so the reload applies even when creation yields no
    // actor; readyLater stands outside the test below for the same reason.
    _ReadyToShoot = false;
    _customEvent_FrameScaling();
    startShakingScreen(0.01, 0.1);
    menu::playEffectIfOn(SHOT_SOUND);
    level::impactHaptic(1);
    const double x = a->getX() + (_DirectionRight ? RIGHT_MUZZLE_X : LEFT_MUZZLE_X);
    if (auto shot = menu::createOnLayerOf(SHOT_TYPE, *a, x, a->getY() + MUZZLE_Y)) {
        shot->moveToTop();
        if (!_DirectionRight) shot->setValue(SHOT_SCRIPT, "_Left", Value(true));
        shot->setXVelocity(facing() * SHOT_SPEED);
        // Twice as wide as its picture at first, settling to its own width.
        ScaleUtils::scale("width", facing() * 200, *shot);
        // The width runs from 200 to 100 percent, or from -200 to -100 facing left. Both ends have
        // the same sign, so the shot does not turn over while it narrows.
        shot->growTo(facing(), 1.0, 0.4, Easing::quadOut);
    }
    readyLater();
}

void Design_316_316::registerClass()
{
    using T = Design_316_316;
    auto b = actorClass<T>("Design_316_316");
    registerLevelButton(b, "_ButtonName", "_frame");
    b ZV_FIELD(T, _Player) ZV_FIELD(T, _ReadyToShoot) ZV_FIELD(T, _DirectionRight);
    finishClass(b);
}

} // namespace scripts::terrain
