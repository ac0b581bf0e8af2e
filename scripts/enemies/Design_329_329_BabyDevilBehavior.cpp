#include "scripts/enemies/Design_329_329_BabyDevilBehavior.h"

#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t TERRAIN_GROUP = 1;
constexpr int32_t EXPLODING_GROUP = 28;
constexpr double RUN_SPEED = 8;      // metres per second
constexpr double LANDING_MS = 600;   // "HitGround" before it runs
constexpr double AIRBORNE_MS = 100;  // running on in the air before it stops
constexpr double TRANSITION_MS = 240; // "TransitionToFalling" before "Falling"
constexpr double RECYCLE_MS = 1000;

} // namespace

Design_329_329_BabyDevilBehavior::Design_329_329_BabyDevilBehavior(int placeholder,
                                                                   const zorvane::behavior::ScriptActorPtr& actor,
                                                                   const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameMap["OnGround"] = "_OnGround";
    nameMap["HitGround"] = "_HitGround";
    nameMap["Player"] = "_Player";
    nameMap["MoveLeft"] = "_MoveLeft";
    nameMap["Active"] = "_Active";
    nameMap["RandomNumber"] = "_RandomNumber";
}

void Design_329_329_BabyDevilBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    const auto heroes = level::liveHeroes();
    if (!heroes.empty()) _Player = heroes.back();
    explodedByContact = crashedByContact = false;
    auto me = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(me, "_event_Updating"));
    addListener(a->whenCollided, zorvane::lang::getMember(me, "_event_SelfAny"));
}

void Design_329_329_BabyDevilBehavior::_event_Updating(double)
{
    auto a = ownActor();
    if (!a || !behaviorEnabled()) return;
    if (!_Active) {
        a->setXVelocity(0);
        return;
    }
    // The step's contacts came before this update: `_OnGround` tells whether it stands now.
    _OnGround = _HitGround;
    _HitGround = false;
    if (_OnGround) land(*a);
    else leaveGround(*a);
    if (a->getAnimation() == "OnGround") a->setXVelocity(_MoveLeft ? -RUN_SPEED : RUN_SPEED);
}

void Design_329_329_BabyDevilBehavior::land(Actor& a)
{
    if (a.getAnimation() != "Falling") return;
    a.setAnimation("HitGround");
    if (level::live(_Player) && _Player->getXCenter() < a.getXCenter()) {
        zorvane::behavior::ScaleUtils::scale("width", -100, a);
        _MoveLeft = true;
    }
    laterOn(*this, LANDING_MS, [](Design_329_329_BabyDevilBehavior&, Actor& devil) {
        if (devil.getAnimation() == "HitGround") devil.setAnimation("OnGround");
    });
}

void Design_329_329_BabyDevilBehavior::leaveGround(Actor& a)
{
    const std::string shown = a.getAnimation();
    if (shown != "OnGround" && shown != "HitGround") return;
    // Every airborne update starts a check; the first that finds it still running stops it.
    laterOn(*this, AIRBORNE_MS, [](Design_329_329_BabyDevilBehavior& me, Actor& devil) {
        if (me._OnGround || devil.getAnimation() != "OnGround") return;
        devil.setXVelocity(0);
        devil.setAnimation("TransitionToFalling");
        laterOn(me, TRANSITION_MS, [](Design_329_329_BabyDevilBehavior&, Actor& falling) {
            if (falling.getAnimation() == "TransitionToFalling") falling.setAnimation("Falling");
        });
    });
}

void Design_329_329_BabyDevilBehavior::_event_SelfAny(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    auto a = ownActor();
    if (!c || !a || !behaviorEnabled()) return;
    if (c->thisFromBottom) _HitGround = true;
    auto other = level::actorOf(c->otherActor);
    auto shapeGroup = internalGetGroup(level::actorOf(c->thisActor), c->thisShape, c.get());
    // A contact lasts, and is reported, in every step: a devil that has crashed hangs against
    // the wall it hit, and would crash again in each step until it is gone, with a pop each
    // time, filling every free sound channel. So each event runs once by contact; a crash
    // still leaves the blast to the hero's touch, and one said from outside runs every time.
    if (shapeGroup && shapeGroup->ID == EXPLODING_GROUP) {
        if (level::groupOf(other) != level::PLAYERS_GROUP || explodedByContact) return;
        explodedByContact = true;
        _customEvent_ExplodeEvent();
        return;
    }
    if (!(c->thisFromLeft || c->thisFromRight) || level::groupOf(other) == TERRAIN_GROUP || crashedByContact) return;
    crashedByContact = true;
    _customEvent_CrashEvent();
}

void Design_329_329_BabyDevilBehavior::_customEvent_ExplodeEvent()
{
    auto a = ownActor();
    if (!a) return;
    a->setAnimation("Explode");
    _Active = false;
    startShakingScreen(0.01, 0.1);
    a->setYVelocity(0);
    finish(300, 0.5);
}

void Design_329_329_BabyDevilBehavior::_customEvent_CrashEvent()
{
    auto a = ownActor();
    if (!a) return;
    a->setAnimation("Crash");
    _Active = false;
    a->setIgnoreGravity(true);
    a->setYVelocity(0);
    finish(500, 0.37);
}

void Design_329_329_BabyDevilBehavior::finish(double fadeDelay, double fadeSeconds)
{
    randomPop(_RandomNumber);
    laterOn(*this, fadeDelay, [fadeSeconds](Design_329_329_BabyDevilBehavior&, Actor& devil) {
        devil.fadeTo(0, fadeSeconds, Easing::linear);
    });
    laterOn(*this, RECYCLE_MS, [](Design_329_329_BabyDevilBehavior&, Actor& devil) { recycleActor(devil.self()); });
}

void Design_329_329_BabyDevilBehavior::registerClass()
{
    using T = Design_329_329_BabyDevilBehavior;
    auto b = actorClass<T>("Design_329_329_BabyDevilBehavior");
    b ZV_FIELD(T, _OnGround) ZV_FIELD(T, _HitGround) ZV_FIELD(T, _Player) ZV_FIELD(T, _MoveLeft) ZV_FIELD(T, _Active)
        ZV_FIELD(T, _RandomNumber) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfAny)
            ZV_METHOD(T, _customEvent_ExplodeEvent) ZV_METHOD(T, _customEvent_CrashEvent);
    finishClass(b);
}

} // namespace scripts::enemies
