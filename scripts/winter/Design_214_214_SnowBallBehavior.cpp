/*
 * Drives a rolling ball one step at a time, trails fading puffs behind it and ends its life on
 * what it hits. init ties four listeners to the actor: contacts raise `_HitGround`, and the next
 * update moves it into `_OnGround`, on which falling, rolling and smoke depend. `_Falling`, set by
 * the update's delayed check, later lets a contact break an ice block. Hits and leaving the scene
 * end the ball through recycleActor, while the killed listener clears the trail and throws the
 * burst.
 */
#include "scripts/winter/Design_214_214_SnowBallBehavior.h"

#include "scripts/GameIds.h"
#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/Burst.h"
#include "scripts/winter/IceProtocol.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts::winter {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t HERO_TYPE = 2;
constexpr int32_t SNOW_PIECE_TYPE = 319;
constexpr int32_t BURST_PIECES = 6;
constexpr int32_t WALLS_GROUP = 4;
constexpr int32_t SPRINGS_GROUP = 14;
constexpr int32_t ICE_BLOCKS_GROUP = 16;
constexpr int32_t HAZARDS_GROUP = 6;
constexpr int32_t SNOWBALL_BREAK_SOUND = 586;
// A contact point this far below its top is ground under it, not a wall beside it.
constexpr double GROUND_MARGIN = 38;
// Vertical speed (metres per second) above which it counts as off the ground on its way.
constexpr double FALL_SPEED = 1;
constexpr double FALL_CHECK_MS = 100;
constexpr double SMOKE_PAUSE_MS = 200;
// Where a puff's top-left corner goes: behind its centre when rolling right, and below its top.
constexpr double PUFF_BEHIND = 12;
constexpr double PUFF_BELOW_TOP = 26;
// With one puff per 200 ms pause and 2 s of fading, about ten puffs of an unbroken roll are alive
// at once.
constexpr double PUFF_SECONDS = 2;
// Negative is up, since y grows downward here as in the ground test.
constexpr double PUFF_RISE = -10;
// Faster than anything rolls (metres per second): a speed beyond it is a data fault, refused
// rather than handed to the physics.
constexpr double MAX_SPEED = 1000;

} // namespace

Design_214_214_SnowBallBehavior::Design_214_214_SnowBallBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                                 const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    // Each pair is display name, then field: looking up "OnGround?" gives `_OnGround`. Renaming a
    // script field means changing it both here and in registerClass.
    const char* names[][2] = {
        {"Actor", "actor"}, {"OnGround?", "_OnGround"}, {"HitGround", "_HitGround"}, {"CanCreateSmoke?", "_CanCreateSmoke"},
        {"SmokeActorList", "_SmokeActorList"}, {"Direction", "_Direction"}, {"NewSmokeActor", "_NewSmokeActor"},
        {"Speed", "_Speed"}, {"Moving", "_Moving"}, {"Active", "_Active"}, {"Shooting", "_Shooting"},
        {"Direction 2", "_Direction2"}, {"Offset", "_Offset"}, {"Minimum Speed", "_MinimumSpeed"},
        {"Maximum Speed", "_MaximumSpeed"}, {"FrameScaleWidth", "_FrameScaleWidth"}, {"Frame", "_Frame"},
        {"FrameScaleHeight", "_FrameScaleHeight"}, {"Falling", "_Falling"}, {"BreakingBlock", "_BreakingBlock"},
        {"ShootingSpeed", "_ShootingSpeed"}, {"Player", "_Player"}};
    for (const auto& [display, field] : names) nameMap[display] = field;
}

void Design_214_214_SnowBallBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    trail.clear();
    if (auto hero = menu::lastLiveActorOfType(HERO_TYPE)) _Player = hero;
    // shared_from_this needs an object already owned by a shared_ptr, so this hooking up can't
    // move into the constructor. The handlers are looked up by name and must match the methods
    // listed in registerClass.
    auto self = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfAny"));
    addListener(a->whenPositionStateChanged, zorvane::lang::getMember(self, "_event_Killonsceneexit"));
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_Selfkilled"));
}

// ---- Every step: ground, falling, rolling, the smoke trail.

void Design_214_214_SnowBallBehavior::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    // Contacts only ever raise `_HitGround`, so it is moved on and lowered here in each step;
    // without the reset a ball that rolled off an edge would count as grounded for good.
    _OnGround = _HitGround;
    _HitGround = false;
    if (_Active) updateFalling(*a);
    // The shot sets the velocity even in the air; once `_Shooting` is off, rolling waits for the
    // ground check below.
    if (_Shooting && _Moving) roll(*a, _Speed + _ShootingSpeed);
    // This comes before puff, which draws one below the ball: with the hero at 5 the ball is at 6
    // and its puff at 5.
    if (level::live(_Player)) a->setZIndex(_Player->getZIndex() + 1);
    if (!_Moving || !_OnGround) return;
    if (!_Shooting) roll(*a, _Speed);
    if (_CanCreateSmoke) puff(*a);
}

void Design_214_214_SnowBallBehavior::updateFalling(Actor& a)
{
    // Landing or slowing down clears `_Falling` at once, while setting it takes the delayed check.
    // The speed is taken without its sign, so being thrown upward counts too.
    if (_OnGround || std::abs(a.getYVelocity()) <= FALL_SPEED) {
        _Falling = false;
        return;
    }
    // Every airborne step asks again; the answer comes 100 ms later.
    enemies::laterOn(*this, FALL_CHECK_MS, [](Design_214_214_SnowBallBehavior& me, Actor& ball) {
        if (!me._OnGround && std::abs(ball.getYVelocity()) > FALL_SPEED) me._Falling = true;
    });
}

void Design_214_214_SnowBallBehavior::roll(Actor& a, double speed)
{
    // With the defaults a shot to the right gives 8 + 7 = 15 and one to the left -15.
    const double velocity = (_Direction == "right" ? 1 : -1) * speed;
    // The finiteness test is needed beside the limit because NaN compares false with everything
    // and would slip past it. A refused speed leaves the x velocity as it was.
    if (!std::isfinite(velocity) || std::abs(velocity) > MAX_SPEED) {
        if (!speedRefused) zorvane::lang::trace("SnowBallBehavior: a rolling speed of " + std::to_string(velocity) + " refused");
        speedRefused = true;
        return;
    }
    a.setXVelocity(velocity);
}

void Design_214_214_SnowBallBehavior::puff(Actor& a)
{
    // Lowered before the puff is made, so a failed creation also waits out the pause instead of
    // being tried again every step.
    _CanCreateSmoke = false;
    enemies::laterOn(*this, SMOKE_PAUSE_MS, [](Design_214_214_SnowBallBehavior& me) { me._CanCreateSmoke = true; });
    // Drops puffs whose life has ended and recycles those faded to nothing, which keeps the trail
    // from growing as long as the ball rolls.
    std::erase_if(trail, [](const ActorLife& life) {
        auto p = life.get();
        if (!p) return true;
        if (p->alpha * 100 > 0) return false;
        recycleActor(p);
        return true;
    });
    const double x = _Direction == "right" ? a.getXCenter() - PUFF_BEHIND : a.getXCenter();
    _NewSmokeActor = menu::createOnLayerOf(DUST_TYPE, a, x, a.getY() + PUFF_BELOW_TOP);
    if (!_NewSmokeActor) return;
    trail.emplace_back(_NewSmokeActor);
    _NewSmokeActor->setZIndex(a.getZIndex() - 1);
    _NewSmokeActor->fadeTo(0, PUFF_SECONDS, Easing::linear);
    _NewSmokeActor->growTo(0, 0, PUFF_SECONDS, Easing::linear);
    _NewSmokeActor->moveBy(0, PUFF_RISE, PUFF_SECONDS, Easing::linear);
    _NewSmokeActor->killSelfAfterLeavingScreen();
}

zorvane::lang::ListPtr Design_214_214_SnowBallBehavior::smokeActorList() const
{
    auto list = zorvane::lang::makeList();
    for (const ActorLife& life : trail)
        if (auto p = life.get()) list->push_back(Value(p));
    return list;
}

void Design_214_214_SnowBallBehavior::clearTrail()
{
    // A puff whose life has ended gives null and is skipped. Emptying the list lets a second call,
    // such as the killed listener's after hitWall, find nothing to do.
    for (const ActorLife& life : trail)
        if (auto p = life.get()) recycleActor(p);
    trail.clear();
}

// ---- Contacts. Exactly one of bottom, top and side applies; snowballs and hazards after it.

void Design_214_214_SnowBallBehavior::_event_SelfAny(const Value& event)
{
    auto c = event.as<Collision>();
    auto a = ownActor();
    if (!behaviorEnabled() || !c || !a) return;
    auto other = level::actorOf(c->otherActor);
    const int32_t group = level::groupOf(other);
    if (c->thisFromBottom) {
        groundTest(*a, *c);
        if (canBreakBlock(group)) breakBlock(*a, other);
    } else if (c->thisFromTop) {
        if (canBreakBlock(group)) breakBlock(*a, other);
    } else if ((c->otherFromLeft || c->otherFromRight) && (group == WALLS_GROUP || group == SPRINGS_GROUP) && _Active) {
        hitWall(*a, other);
    }
    // Groups 18 and 6 are not among the groups handled above, so a single contact can't end the
    // ball in both places.
    hitSnowballOrHazard(*a, other, group);
}

void Design_214_214_SnowBallBehavior::groundTest(const Actor& a, const Collision& c)
{
    if (!c.points) return;
    for (const auto& point : *c.points) {
        // The contact's y is rounded to the nearest pixel: for a ball at y 100, 138.4 becomes 138
        // and is no ground, 138.5 becomes 139 and is. One such point is enough.
        if (point && a.getY() + GROUND_MARGIN < std::floor(toPixelUnits(point->y) + 0.5)) _HitGround = true;
    }
}

bool Design_214_214_SnowBallBehavior::canBreakBlock(int32_t otherGroup) const
{
    // `_Falling` is cleared by an update, not by the contact, so the contact that ends a fall
    // still finds it set.
    return _Active && _Falling && !_BreakingBlock && otherGroup == ICE_BLOCKS_GROUP;
}

void Design_214_214_SnowBallBehavior::breakBlock(Actor& a, const menu::ActorRef& block)
{
    // Set before the hit, so that a further block touched by the same ball is refused by
    // canBreakBlock.
    _BreakingBlock = true;
    level::impactHaptic(hitIce(block, "B_Normal") == IceHit::Destroyed ? 1 : 0);
    recycleActor(a.self());
}

void Design_214_214_SnowBallBehavior::hitWall(Actor& a, const menu::ActorRef& wall)
{
    if (level::typeOf(wall) == ICE_WALL_TYPE) {
        level::impactHaptic(hitIce(wall, "Stage02") == IceHit::Destroyed ? 1 : 0);
    } else {
        menu::playEffectIfOn(SNOWBALL_BREAK_SOUND);
    }
    clearTrail();
    recycleActor(a.self());
}

void Design_214_214_SnowBallBehavior::hitSnowballOrHazard(Actor& a, const menu::ActorRef& other, int32_t otherGroup)
{
    if (!_Active || (otherGroup != SNOWBALL_GROUP && otherGroup != HAZARDS_GROUP)) return;
    menu::playEffectIfOn(SNOWBALL_BREAK_SOUND);
    level::impactHaptic(0);
    // The other snowball goes too, whereas a hazard stays and only this ball ends.
    if (otherGroup == SNOWBALL_GROUP) recycleActor(other);
    recycleActor(a.self());
}

// ---- Its end.

void Design_214_214_SnowBallBehavior::_event_Killonsceneexit(bool, bool, bool, bool exitedScene)
{
    auto a = ownActor();
    // Leaving the screen is not enough: the ball rolls on unseen until it is out of the scene.
    if (behaviorEnabled() && a && exitedScene) recycleActor(a);
}

void Design_214_214_SnowBallBehavior::_event_Selfkilled()
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    zorvane::lang::trace("Snowball killed");
    clearTrail();
    terrain::standardBurst(*a, SNOW_PIECE_TYPE, {_Direction2, _Offset, _MinimumSpeed, _MaximumSpeed}, BURST_PIECES);
}

void Design_214_214_SnowBallBehavior::registerClass()
{
    using T = Design_214_214_SnowBallBehavior;
    auto b = actorClass<T>("Design_214_214_SnowBallBehavior");
    b ZV_FIELD(T, _OnGround) ZV_FIELD(T, _HitGround) ZV_FIELD(T, _CanCreateSmoke);
    // Built from the trail at each read, so changing the returned list does not change the trail.
    b.template property<zorvane::lang::ListPtr>("_SmokeActorList", [](T& t) { return t.smokeActorList(); });
    b ZV_FIELD(T, _Direction) ZV_FIELD(T, _NewSmokeActor) ZV_FIELD(T, _Speed) ZV_FIELD(T, _Moving) ZV_FIELD(T, _Active)
        ZV_FIELD(T, _Shooting) ZV_FIELD(T, _Direction2) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed)
            ZV_FIELD(T, _MaximumSpeed) ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleHeight)
                ZV_FIELD(T, _Falling) ZV_FIELD(T, _BreakingBlock) ZV_FIELD(T, _ShootingSpeed) ZV_FIELD(T, _Player)
                    ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfAny) ZV_METHOD(T, _event_Killonsceneexit)
                        ZV_METHOD(T, _event_Selfkilled);
    finishClass(b);
}

} // namespace scripts::winter
