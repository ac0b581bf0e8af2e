/*
 * Runs one arm of a boss: it wobbles on a timer and, when the hero touches it, either kills the
 * hero or is smashed. init starts the wobble and the collision listener; a smash runs the killed
 * event, which fades the arm, throws dust and fragments, and parks it off screen shortly after.
 * _SelfKilled keeps later contacts from smashing it twice. The delayed steps look up their actors
 * again, since these may be gone by then.
 */
#include "scripts/bosses/ArmBossArm.h"

#include "scripts/level/LevelSupport.h"

#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;
using Arm = Design_114_114_BossBehaviorArm;

namespace {

constexpr int32_t ARM_FRAGMENT_TYPE = 82;
constexpr double WOBBLE_MS = 300;
constexpr double HIT_STOP_MS = 300;
constexpr double PARK_MS = 200;
constexpr int ARM_BURST_DUST = 6;
constexpr int ARM_BURST_FRAGMENTS = 12;

int32_t fragmentFor(const std::string& look)
{
    if (look == "Stage01") return 82;
    if (look == "Stage02") return 106;
    return 141;
}


} // namespace

std::string shuttleOf(int32_t armType) { return armType == RIGHT_ARM_TYPE ? "ActorEvents_137" : "ActorEvents_139"; }

void stopArm(zorvane::models::Actor& arm, const std::string& shuttle)
{
    arm.setValue(shuttle, "_Active", Value(false));
    arm.setXVelocity(0);
}

Arm::Design_114_114_BossBehaviorArm(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : ArmBossPart(placeholder, actor, engine, ARM_FRAGMENT_TYPE)
{
    nameMap["SelfKilled"] = "_SelfKilled";
    nameMap["Rotated"] = "_Rotated";
}

void Arm::init()
{
    auto a = ownActor();
    if (!a) return;
    a->spinBy(1, 0.01, Easing::linear);
    later<Arm>(100, [](Arm& arm) {
        // The periodic closure holds the arm weakly, so the timer does not keep the script alive.
        std::weak_ptr<Arm> weak = std::static_pointer_cast<Arm>(arm.shared_from_this());
        runPeriodically(WOBBLE_MS, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                            if (auto self = weak.lock()) self->wobble();
                            return Value();
                        })),
                        arm.actor.lock());
    });
    // The handler is looked up by name, so registerClass must list _event_SelfPlayer.
    addListener(a->whenCollided, zorvane::lang::getMember(shared_from_this(), "_event_SelfPlayer"));
}

void Arm::wobble()
{
    auto a = ownActor();
    if (!a) return;
    // The swings alternate and cancel out: from the 1 set in init, -2 leads to -1 and +2 back to
    // 1.
    _Rotated = !_Rotated;
    a->spinBy(_Rotated ? -2 : 2, 0.3, Easing::elasticInOut);
}

void Arm::_event_SelfPlayer(const Value& collision)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    const HeroContact contact = heroContact(*this, collision);
    if (contact.touch == HeroTouch::None) return;
    if (auto c = collision.as<zorvane::models::actor::Collision>(); c && c->thisFromBottom) a->moveToTop();
    // A spike touch kills the hero and does not smash the arm; any other touch smashes it unless
    // the hero or the arm has already been killed. The arm is stopped either way.
    if (contact.touch == HeroTouch::Spike) killHero(contact.hero);
    else if (!_PlayerKilled && !_SelfKilled) smash(contact.hero);
    // Only the two arm types have a shuttle to switch off here.
    if (a->typeID == RIGHT_ARM_TYPE || a->typeID == LEFT_ARM_TYPE) stopArm(*a, shuttleOf(a->typeID));
    else a->setXVelocity(0);
}

void Arm::smash(const ActorRef& hero)
{
    stunHero(hero);
    std::weak_ptr<zorvane::models::Actor> weakHero = hero;
    _customEvent_KilledEvent();
    _SelfKilled = true;
    startShakingScreen(0.01, 0.2);
    menu::playEffectIfOn(SHATTER_SOUND);
    level::impactHaptic(0);
    // The step comes back to 10 however the arm fares meanwhile.
    level::hitStop(HIT_STOP_MS);
    hero->setAnimation("Box");
    hero->setValue(level::PLAYER_BEHAVIOR, "_Smashing", Value(true));
    hero->setValue(level::PLAYER_BEHAVIOR, "_Moving", Value(false));
    hero->setXVelocity(0);
    // facingSign scales only the width, so the squash to 1.2 by 0.8 does not turn the hero round:
    // a sign of -1 gives -1.2.
    hero->growTo(facingSign(hero) * 1.2, 0.8, 0.2, Easing::elasticOut);
    later<Arm>(200, [weakHero](Arm&) {
        if (auto h = weakHero.lock()) h->growTo(facingSign(h) * 1.0, 1.0, 0.3, Easing::elasticOut);
    });
    // Uses the same delay as the hit stop, so the hero gets movement back as the stop ends.
    later<Arm>(HIT_STOP_MS, [weakHero](Arm&) {
        if (auto h = weakHero.lock()) {
            h->setValue(level::PLAYER_BEHAVIOR, "_Moving", Value(true));
            h->setValue(level::PLAYER_BEHAVIOR, "_Smashing", Value(false));
        }
    });
    pulseFrame();
}

void Arm::_customEvent_KilledEvent()
{
    auto a = ownActor();
    if (!a) return;
    setFragmentType(fragmentFor(a->getAnimation()));
    a->fadeTo(0, 0.2, Easing::linear);
    a->setXVelocity(0);
    // The wait lets the fade show before the arm jumps away.
    later<Arm>(PARK_MS, [](Arm& arm) {
        auto parked = arm.ownActor();
        if (!parked) return;
        parked->alpha = 0;
        const bool right = parked->typeID == RIGHT_ARM_TYPE;
        // With the screen at x = 100 and 640 wide, an arm that is not the right one goes to 740,
        // the right edge.
        parked->setX(right ? getScreenX() - RIGHT_ARM_PARKING : getScreenX() + getScreenWidth());
        stopArm(*parked, shuttleOf(parked->typeID));
    });
    const double x = a->getX() + (a->typeID == RIGHT_ARM_TYPE ? 185 : 60), y = a->getY() + 20;
    bossBurst(*a, x, y, false, terrain::DUST, ARM_BURST_DUST, speeds());
    if (_FragmentType) bossBurst(*a, x, y, false, terrain::fragment(_FragmentType->ID), ARM_BURST_FRAGMENTS, speeds());
}

void Arm::registerClass()
{
    using T = Arm;
    auto b = actorClass<T>("Design_114_114_BossBehaviorArm");
    registerArmBossPart(b);
    b ZV_FIELD(T, _SelfKilled) ZV_FIELD(T, _Rotated) ZV_METHOD(T, _event_SelfPlayer) ZV_METHOD(T, _customEvent_KilledEvent);
    finishClass(b);
}

} // namespace scripts::bosses
