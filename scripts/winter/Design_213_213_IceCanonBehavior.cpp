/*
 * Runs an ice cannon that builds up, shoots a snowball and recoils on a fixed timeline.
 * `_customEvent_CreateSnowball` is the one entry to a build-up: it makes the ball hidden, and
 * timers change the cannon's look and call shoot after 2000 ms. It is started by the cannon's own
 * timers, when it is active from the start, or by name from outside. The ball is carried through
 * the delays as an ActorLife, because the pool could meanwhile have given the same object to
 * someone else.
 */
#include "scripts/winter/Design_213_213_IceCanonBehavior.h"

#include "scripts/GameIds.h"
#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "physics/BodyExtras.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Group.h"

#include <cmath>
#include <string>
#include <utility>

namespace scripts::winter {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::models::Actor;

namespace {

constexpr int32_t SNOWBALL_TYPE = 317;
constexpr const char* SNOWBALL = "SnowBallBehavior";
constexpr int32_t LOAD_SOUND = 584;
constexpr int32_t SHOT_SOUND = 585;
// The snowball's top-left corner from the cannon's, shooting right or left.
constexpr double RIGHT_MUZZLE_X = 46;
constexpr double LEFT_MUZZLE_X = -16;
constexpr double MUZZLE_Y = 20;
constexpr double SHOT_MS = 2000;
constexpr double FULL_PLAY_MS = 200; // after the shot
constexpr double SHORTEST_PERIOD_MS = 10; // one logic step

// The cannon's looks through one build-up, by ms from its start; the shot shows "Shot".
struct Look {
    double ms;
    const char* animation;
};
// Both tables count from the start of the build-up, not from the shot: 2300 is 300 ms after the
// shot at 2000. A build-up lasts 2600 ms, and a shorter period starts the next one before these
// looks are through.
constexpr Look LOADING[] = {{200, "Normal"}, {300, "Loading"}};
constexpr Look RECOIL[] = {{2300, "AfterShotB"}, {2400, "Normal"}, {2500, "AfterShotA"}, {2600, "Normal"}};

} // namespace

Design_213_213_IceCanonBehavior::Design_213_213_IceCanonBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                                 const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    const char* names[][2] = {{"Actor", "actor"},
                              {"TimeBetweenShots", "_TimeBetweenShots"},
                              {"SnowballSpeed", "_SnowballSpeed"},
                              {"NewSnowball", "_NewSnowball"},
                              {"ShotDirection", "_ShotDirection"},
                              {"TimeToStart", "_TimeToStart"},
                              {"ActiveFromStart", "_ActiveFromStart"},
                              {"ShootingSpeed", "_ShootingSpeed"}};
    for (const auto& [display, field] : names) nameMap[display] = field;
}

void Design_213_213_IceCanonBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    if (_ShotDirection == "left") ScaleUtils::scale("width", -100, *a);
    if (!_ActiveFromStart) return;
    // `_TimeToStart` is in seconds. With 1, the first ball is made at 1000 ms and leaves the
    // cannon at 3000 ms.
    const double start = _TimeToStart * 1000;
    // Infinity or NaN would be no usable delay. Returning here also leaves out the periodic fire,
    // but the custom event still works.
    if (!std::isfinite(start)) {
        zorvane::lang::trace("IceCanonBehavior: a TimeToStart without a finite length refused; the cannon waits to be told");
        return;
    }
    enemies::laterOn(*this, start, [](Design_213_213_IceCanonBehavior& self, Actor& cannon) {
        // Off screen the first ball is skipped, yet the periodic fire is started all the same.
        if (cannon.isOnScreen()) self._customEvent_CreateSnowball();
        self.startOwnFire();
    });
}

void Design_213_213_IceCanonBehavior::startOwnFire()
{
    // Seconds become milliseconds: 0.005 gives 5 and is refused, 0.02 gives 20 and passes. NaN
    // needs the finite test, because comparing it with the shortest period is false.
    const double period = _TimeBetweenShots * 1000;
    // A period below one step would fire in every step.
    if (!std::isfinite(period) || period < SHORTEST_PERIOD_MS) {
        zorvane::lang::trace(
            "IceCanonBehavior: a TimeBetweenShots below one step or without a finite length refused; the cannon fires only when told");
        return;
    }
    // The repeating closure holds the script weakly, so it does not keep it alive; once the script
    // is gone a tick does nothing.
    std::weak_ptr<Design_213_213_IceCanonBehavior> weak = std::static_pointer_cast<Design_213_213_IceCanonBehavior>(shared_from_this());
    runPeriodically(period, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                        auto me = weak.lock();
                        auto cannon = me ? me->ownActor() : nullptr;
                        // The conditions are read afresh at each tick. A tick off screen is lost,
                        // not made up for, so a cannon that comes back into view waits for the
                        // next one.
                        if (cannon && cannon->isOnScreen() && !me->levelFinished()) me->_customEvent_CreateSnowball();
                        return Value();
                    })),
                    actor.lock());
}

bool Design_213_213_IceCanonBehavior::levelFinished() const
{
    return getValueForScene(level::LEVEL_BEHAVIOR, "_LevelFinished").asBool();
}

void Design_213_213_IceCanonBehavior::_customEvent_CreateSnowball()
{
    // A cannon that is gone (one the eye boss still holds) would make its snowball where the
    // pool parks its actors.
    auto a = ownActor();
    if (!a || !a->isAlive()) return;
    // The life is recorded right after creation, while the registry is still this ball's. If no
    // ball was made, the life is empty and its get returns null later.
    const ActorLife snowball(makeSnowball(*a));
    menu::playEffectIfOn(LOAD_SOUND);
    // The looks run AfterShotB at once, Normal at 200 ms, Loading at 300 and Shot at 2000, before
    // the recoil.
    a->setAnimation("AfterShotB");
    for (const Look& look : LOADING) {
        enemies::laterOn(*this, look.ms, [animation = look.animation](Design_213_213_IceCanonBehavior&, Actor& cannon) {
            cannon.setAnimation(animation);
        });
    }
    enemies::laterOn(*this, SHOT_MS, [snowball](Design_213_213_IceCanonBehavior& self) { self.shoot(snowball); });
    for (const Look& look : RECOIL) {
        enemies::laterOn(*this, look.ms, [animation = look.animation](Design_213_213_IceCanonBehavior&, Actor& cannon) {
            cannon.setAnimation(animation);
        });
    }
}

menu::ActorRef Design_213_213_IceCanonBehavior::makeSnowball(Actor& cannon)
{
    const bool right = _ShotDirection == "right";
    auto snowball = menu::createOnLayerOf(SNOWBALL_TYPE, cannon, cannon.getX() + (right ? RIGHT_MUZZLE_X : LEFT_MUZZLE_X),
                                          cannon.getY() + MUZZLE_Y);
    if (!snowball) {
        zorvane::lang::trace("IceCanonBehavior: no snowball made: actor type 317 is not in the game data");
        return nullptr;
    }
    if (!right) ScaleUtils::scale("width", -100, *snowball);
    _NewSnowball = snowball;
    // The ball waits hidden and behind the cannon; shoot makes it visible.
    snowball->alpha = 0;
    snowball->setZIndex(cannon.getZIndex() - 1);
    // Speeds and direction are handed to the snowball's own behaviour by name now, well before
    // shoot sets `_Moving`.
    snowball->setValue(SNOWBALL, "_ShootingSpeed", Value(_ShootingSpeed));
    snowball->setValue(SNOWBALL, "_Speed", Value(_SnowballSpeed));
    snowball->setValue(SNOWBALL, "_Direction", Value(_ShotDirection));
    return snowball;
}

void Design_213_213_IceCanonBehavior::shoot(const ActorLife& life)
{
    menu::playEffectIfOn(SHOT_SOUND);
    if (auto cannon = ownActor()) cannon->setAnimation("Shot");
    // The sound and the "Shot" look above come even if the ball has died or been recycled during
    // the build-up; only the launch is dropped.
    auto snowball = life.get();
    if (!snowball) return;
    // Its contacts are filtered as a snowball's from now on.
    auto group = getActorGroup(SNOWBALL_GROUP);
    // Without the group or a normal body the ball is still launched, with its fixtures' group
    // unchanged. Otherwise every fixture is switched, as the group is set on fixtures one by one.
    if (group && snowball->physicsMode == zorvane::models::NORMAL_PHYSICS && snowball->getBody()) {
        for (b2Fixture* f = snowball->getBody()->GetFixtureList(); f; f = f->GetNext()) physics::setFixtureGroup(f, group->ID);
    }
    snowball->setIgnoreGravity(false);
    snowball->setValue(SNOWBALL, "_Moving", Value(true));
    snowball->setValue(SNOWBALL, "_Shooting", Value(true));
    snowball->alpha = 1;
    // At 2200 ms of the build-up, before the first recoil look, `_Active` goes on and `_Shooting`
    // off. The life is checked again, since the ball may have ended in these 200 ms.
    enemies::laterOn(*this, FULL_PLAY_MS, [life](Design_213_213_IceCanonBehavior&) {
        auto ball = life.get();
        if (!ball) return;
        ball->setValue(SNOWBALL, "_Active", Value(true));
        ball->setValue(SNOWBALL, "_Shooting", Value(false));
    });
}

void Design_213_213_IceCanonBehavior::registerClass()
{
    using T = Design_213_213_IceCanonBehavior;
    auto b = actorClass<T>("Design_213_213_IceCanonBehavior");
    // Registering the event along with the fields lets other scripts make this cannon fire by
    // name.
    b ZV_FIELD(T, _TimeBetweenShots) ZV_FIELD(T, _SnowballSpeed) ZV_FIELD(T, _NewSnowball) ZV_FIELD(T, _ShotDirection)
        ZV_FIELD(T, _TimeToStart) ZV_FIELD(T, _ActiveFromStart) ZV_FIELD(T, _ShootingSpeed)
            ZV_METHOD(T, _customEvent_CreateSnowball);
    finishClass(b);
}

} // namespace scripts::winter
