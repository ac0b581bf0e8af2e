/*
 * Runs an enemy on a repeating timed cycle instead of an update handler. When a cycle comes due
 * and the spinner is alive and on screen, it winds up, spins, throws one shard to each side and
 * goes idle. Each stage schedules what follows and checks the actor again, so a death midway stops
 * the throws without any timer being cancelled. Contact with the hero is handled apart from the
 * cycle, and the killed listener calls enemyDeath().
 */
#include "scripts/enemies/Design_313_313_SpinnerBehavior.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;
using Spinner = Design_313_313_SpinnerBehavior;

namespace {

constexpr int32_t SHARD_TYPE = 450;
constexpr int32_t THROW_SOUND = 626;
// Has to stay longer than one full run, 1000 ms of anticipation plus 1920 ms of spin, or cycles
// would overlap. As it stands, 1080 ms of idling remain.
constexpr double CYCLE_MS = 4000;

// One throw: where the shard leaves from (pixels from the spinner's top-left corner), its x
// velocity (m/s), the spinner's bulge and when, from the start of the spin, it comes.
struct Throw {
    bool left;
    double dx, dy;
    double vx;
    double bulgeX, bulgeY;
    double afterSpinMs;
};
// Counted from the start of the cycle, the left shard leaves at 1500 ms and the right one at 2300
// ms.
constexpr Throw LEFT_THROW = {true, 4, 10, -7, 1.15, 1.07, 500};
constexpr Throw RIGHT_THROW = {false, 28, 10, 7, 1.18, 1.08, 1300};

} // namespace

Spinner::Design_313_313_SpinnerBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    EnemyBurstAttributes::name(nameMap);
}


// Asked only when a cycle is due: a spinner off screen at that moment skips the whole cycle, while
// one already begun carries on out of view.
bool Spinner::awake() const
{
    auto a = ownActor();
    return a && a->isAlive() && a->isOnScreen();
}

void Spinner::init()
{
    auto a = ownActor();
    if (!a) return;
    // The first cycle starts at once; the timer alone would leave a visible spinner idle for 4000
    // ms.
    if (awake()) _customEvent_SpinningEvent();
    // Weak, so the repeating timer does not keep the behaviour alive.
    std::weak_ptr<Spinner> weak = std::static_pointer_cast<Spinner>(shared_from_this());
    // The tick does not ask whether the behaviour is enabled; the contact and death handlers do.
    every(CYCLE_MS, a, [weak] {
        if (auto self = weak.lock(); self && self->awake()) self->_customEvent_SpinningEvent();
    });
    auto self = shared_from_this();
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfPlayer"));
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_SelfKilled"));
}

void Spinner::_customEvent_SpinningEvent()
{
    auto a = ownActor();
    if (!a) return;
    a->setAnimation("Anticipation");
    laterOn(*this, 1000, [](Spinner& self) { self.spin(); });
}

void Spinner::spin()
{
    auto a = ownActor();
    if (!a) return;
    if (a->isAlive()) {
        a->setAnimation("Spinning");
        // The pointers refer to namespace constants, so the delayed callbacks can still use them
        // after the loop ends.
        for (const Throw* t : {&LEFT_THROW, &RIGHT_THROW})
            laterOn(*this, t->afterSpinMs, [t](Spinner& self) { self.throwShard(t->left); });
    }
    laterOn(*this, 1920, [](Spinner&, Actor& s) {
        if (s.isAlive()) s.setAnimation("Idle");
    });
}

void Spinner::throwShard(bool left)
{
    auto a = ownActor();
    if (!a || !a->isAlive()) return;
    const Throw& t = left ? LEFT_THROW : RIGHT_THROW;
    menu::playEffectIfOn(THROW_SOUND);
    // If no shard is created, the bulge below still plays.
    if (auto shard = menu::createOnLayerOf(SHARD_TYPE, *a, a->getX() + t.dx, a->getY() + t.dy)) {
        if (left) {
            zorvane::behavior::ScaleUtils::scale("width", -100, *shard);
            // Its pieces fly mirrored too when it shatters.
            shard->setValue("ActorEvents_450", "_Left", Value(true));
        }
        shard->moveToTop();
        shard->setXVelocity(t.vx);
    }
    a->growTo(t.bulgeX, t.bulgeY, 0.3, Easing::elasticOut);
    // The bulge and its return take 0.5 s, well within the 800 ms between the two throws.
    laterOn(*this, 300, [](Spinner&, Actor& s) { s.growTo(1.0, 1.0, 0.2, Easing::linear); });
}

void Spinner::_event_SelfPlayer(const Value& collision)
{
    auto c = collision.as<Collision>();
    auto a = ownActor();
    if (!behaviorEnabled() || !c || !a) return;
    auto hero = level::actorOf(c->otherActor);
    if (!hero || level::groupOf(hero) != level::PLAYERS_GROUP) return;
    // A top contact smashes it even when it touches a side too.
    if (c->thisFromTop) {
        hero->say(level::PLAYER_BEHAVIOR, "_customEvent_SmashingEvent", {});
        level::impactHaptic(0);
        recycleActor(a);
    } else if (c->thisFromLeft || c->thisFromRight) {
        hero->say(level::PLAYER_BEHAVIOR, "_customEvent_KilledByMovSpike", {});
    }
}

void Spinner::_event_SelfKilled()
{
    auto a = ownActor();
    // Called from the killed listener, so a removal other than the hero's smash gets the same
    // death effect.
    if (behaviorEnabled() && a) enemyDeath(*a, speeds());
}

void Spinner::registerClass()
{
    auto b = actorClass<Spinner>("Design_313_313_SpinnerBehavior");
    registerEnemyBurstAttributes(b);
    b ZV_METHOD(Spinner, _event_SelfPlayer) ZV_METHOD(Spinner, _event_SelfKilled) ZV_METHOD(Spinner, _customEvent_SpinningEvent);
    finishClass(b);
}

} // namespace scripts::enemies
