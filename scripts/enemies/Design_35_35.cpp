/*
 * Drives an actor that walks, falls and breaks what it lands on, through events that share a few
 * flags. Contacts set `_HitGround`; the 100 ms sampler started in `init` and the fast-moving
 * updates copy it into `_OnGround` and clear it. `_event_Updated` walks the actor only while
 * `_Active`, `_OnGround` and `_Moving` all hold. `_event_ActorAny` tries its contact rules in a
 * fixed order, and a rule that claims the contact ends the search. Leaving the screen clears
 * `_Active`, and an update on screen sets it again. The ice rules hold timed flags so that
 * contacts repeated shortly after a hit are ignored.
 */
#include "scripts/enemies/Design_35_35.h"

#include "scripts/GameIds.h"
#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/winter/IceProtocol.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"

#include <cmath>

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;

namespace {

constexpr int32_t BREAKABLE_GROUP = 7;
constexpr int32_t ICE_GROUP = 16;
constexpr int32_t PUSH_BLOCK = 104;
constexpr int32_t ICE_WALL = 313;
constexpr int32_t COIN_SPIKE = 263;
constexpr int32_t COIN = 167;
constexpr int32_t DEFAULT_FRAGMENT_TYPE = 82;
constexpr double FALLING = 3;  // m/s: at or above, falling and able to break what it lands on
constexpr double DROPPING = 2; // m/s: at or above, a spike that does not walk keeps no x velocity
constexpr double FRAME_STEP = 2; // percentage points of the frame pulse

constexpr terrain::PieceLook SPIKE_DUST = {.type = DUST_TYPE, .grow = 2.5, .elastic = true, .fade = true, .bounceFirst = true};

// `hero` is dereferenced unchecked, so it must not be null: `_event_ActorAny` tests it before
// `heroContact` passes it on.
void say(const menu::ActorRef& hero, const char* event)
{
    hero->say(level::PLAYER_BEHAVIOR, std::string("_customEvent_") + event, {});
}

} // namespace

Design_35_35::Design_35_35(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    // The burst names go in first, and `insert` leaves an existing key alone, so on a clash the
    // burst attribute would keep its mapping.
    BurstAttributes::name(nameMap);
    nameMap.insert({{"Speed", "_Speed"}, {"Active", "_Active"}, {"WalkDirection", "_WalkDirection"},
                    {"OnGround?", "_OnGround"}, {"HitGround", "_HitGround"}, {"KilledPlayer", "_KilledPlayer"},
                    {"TopSpike?", "_TopSpike"}, {"y-collision", "_ycollision"}, {"Cover", "_Cover"},
                    {"XofCover", "_XofCover"}, {"YofCoverInCenter", "_YofCoverInCenter"},
                    {"FragmentType", "_FragmentType"}, {"HittingIceBlock", "_HittingIceBlock"},
                    {"FrameScaleWidth", "_FrameScaleWidth"}, {"Frame", "_Frame"}, {"FrameScaleHeight", "_FrameScaleHeight"},
                    {"Smashing", "_Smashing"}, {"Moving", "_Moving"}, {"Direction 2", "_Direction2"},
                    {"Falling", "_Falling"}, {"CanBreakBreakable", "_CanBreakBreakable"},
                    {"ReadyToSmash", "_ReadyToSmash"}, {"HitIceWall", "_HitIceWall"}, {"Started", "_Started"},
                    {"Debug?", "_Debug"}});
}


void Design_35_35::init()
{
    auto a = ownActor();
    if (!a) return;
    _Speed = checkedSpeed(_Speed, "MovingSpikeBehavior");
    a->makeAlwaysSimulate();
    // The periodic task holds the script weakly, so a pending step neither keeps it alive nor
    // touches it once it is gone.
    std::weak_ptr<Design_35_35> weak = std::static_pointer_cast<Design_35_35>(shared_from_this());
    // The ground sample between updates.
    every(100, a, [weak] {
        // A ground contact counts for one sample only: unless a new contact sets `_HitGround`
        // again, the next sample turns `_OnGround` off.
        if (auto self = weak.lock()) {
            self->_OnGround = self->_HitGround;
            self->_HitGround = false;
        }
    });
    laterOn(*this, 10, [](Design_35_35& self) {
        if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) self._Frame = frame;
    });
    // Until this runs, `breakableContact` refuses every block, so nothing breaks in the first 200
    // ms.
    laterOn(*this, 200, [](Design_35_35& self) { self._Started = true; });
    // An actor that starts off screen is frozen here, before its first update; `_event_Updated`
    // then holds both velocities at zero until it is on screen.
    if (!a->isOnScreen()) {
        a->setIgnoreGravity(true);
        a->setXVelocity(0);
        _Active = false;
    }
    auto self = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updated"));
    addActorPositionListener(a, zorvane::lang::getMember(self, "_event_ExitScreen"));
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_ActorAny"));
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_SelfKilled"));
}

void Design_35_35::_event_Updated(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    if (!_Active) {
        if (a->isOnScreen()) {
            _Active = true;
            a->setIgnoreGravity(false);
        } else {
            a->setXVelocity(0);
            a->setYVelocity(0);
        }
    }
    // `_OnGround` here is the value left by the previous update or the sampler, since this update
    // works out its own further down. Walking is tested first, so the stop at 2 m/s applies only
    // to an actor that is not walking.
    if (_Active && _OnGround && _Moving) {
        a->moveToTop();
        a->setXVelocity(_WalkDirection == "right" ? _Speed : -_Speed);
    } else if (std::abs(a->getYVelocity()) >= DROPPING) {
        a->setXVelocity(0);
    }
    // The size of the velocity counts, not its sign. Below 3 m/s the actor is taken as grounded
    // whatever it touched; from 3 m/s on, only a contact since the flag was last cleared grounds
    // it. At 3.5 m/s with no such contact `_OnGround` turns false, and the next update at that
    // speed zeroes the x velocity, which is the state `iceBlockHit` asks for.
    if (std::abs(a->getYVelocity()) >= FALLING) {
        _Falling = true;
        _OnGround = _HitGround;
        _HitGround = false;
    } else {
        _Falling = false;
        _OnGround = true;
    }
}

void Design_35_35::_event_ExitScreen(bool, bool exitedScreen, bool, bool)
{
    auto a = ownActor();
    if (behaviorEnabled() && a && exitedScreen) sleep(*a);
}

// Gravity goes off along with the velocities, or the actor would start to fall again while off
// screen. The wake-up in `_event_Updated` gives back gravity and `_Active` only; the x velocity
// returns with the next walking step.
void Design_35_35::sleep(Actor& a)
{
    a.setIgnoreGravity(true);
    a.setXVelocity(0);
    a.setYVelocity(0);
    _Active = false;
}

void Design_35_35::_event_ActorAny(const Value& event)
{
    auto c = event.as<Collision>();
    auto a = ownActor();
    if (!behaviorEnabled() || !c || !a) return;
    auto other = level::actorOf(c->otherActor);
    const double vy = std::abs(a->getYVelocity());
    if (other && level::groupOf(other) == level::PLAYERS_GROUP) {
        heroContact(*a, other, *c);
        return;
    }
    // A push block or breakable met below 3 m/s is not claimed here and goes on to the rules
    // below, so it can carry the actor or turn it like other terrain.
    if (pushBlockContact(other, vy) || breakableContact(other, vy)) return;
    if (other && level::groupOf(other) == ICE_GROUP) {
        iceBlockHit(*a, other, vy);
        return;
    }
    // A contact from below ends here, so neither the turning at the sides nor the ice wall rule
    // sees it.
    if (c->thisFromBottom) {
        _HitGround = true;
        return;
    }
    if (c->thisFromLeft) sideContact(*a, *c, true);
    if (c->thisFromRight) sideContact(*a, *c, false);
    if (other && level::typeOf(other) == ICE_WALL && !_HitIceWall) iceWallHit(other);
}

void Design_35_35::heroContact(Actor& a, const menu::ActorRef& hero, const Collision& c)
{
    // Coming down on him kills him once; later contacts from below fall through to the rules
    // of the sides and the top.
    if (c.thisFromBottom && !_KilledPlayer) {
        _KilledPlayer = true;
        say(hero, "KilledByMovSpike");
        return;
    }
    // A touch by the hero's own underside is left out, so a hero coming down on an edge is judged
    // by the top rule instead of dying at the side.
    if ((c.thisFromLeft || c.thisFromRight) && !c.otherFromBottom) {
        killHero(a, hero);
        return;
    }
    if (!c.thisFromTop) return;
    if (_TopSpike) killHero(a, hero);
    else smashed(a, hero);
}

void Design_35_35::killHero(Actor& a, const menu::ActorRef& hero)
{
    _Active = false;
    say(hero, "KilledByMovSpike");
    a.setXVelocity(0);
}

// The coin is placed and the hero told before the actor is recycled, because both steps still need
// it or its layer. The coin is created at the hero's position and then centred on him, so a
// difference in size does not shift it.
void Design_35_35::smashed(Actor& a, const menu::ActorRef& hero)
{
    _Active = false;
    a.setXVelocity(0);
    if (level::typeOf(a.self()) == COIN_SPIKE) {
        if (auto coin = menu::createOnLayerOf(COIN, a, hero->getX(), hero->getY())) {
            coin->setXCenter(hero->getXCenter());
            coin->setYCenter(hero->getYCenter());
        }
    }
    say(hero, "SmashMovSpike");
    recycleActor(a.self());
}

// At 3 m/s or more the contact is claimed even when `_OnGround` is set and nothing breaks, so it
// never reaches the ground and side rules.
bool Design_35_35::pushBlockContact(const menu::ActorRef& other, double vy)
{
    if (level::typeOf(other) != PUSH_BLOCK || vy < FALLING) return false;
    if (!_OnGround) {
        other->shout("_customEvent_BreakSelf", {});
        enemyShake();
    }
    return true;
}

bool Design_35_35::breakableContact(const menu::ActorRef& other, double vy)
{
    if (level::groupOf(other) != BREAKABLE_GROUP || !_Started || _OnGround || vy < FALLING) return false;
    recycleActor(other);
    level::impactHaptic(0);
    enemyShake();
    return true;
}

// Two guards overlap: `_Smashing` lasts 300 ms and `_HittingIceBlock` 600 ms. A first hit on a
// whole block plays the crack sound and marks it cracked at 300 ms; a hit at 400 ms is still
// ignored, and one after 600 ms finds it cracked and recycles it.
void Design_35_35::iceBlockHit(const Actor& a, const menu::ActorRef& ice, double vy)
{
    // Only a spike falling straight down onto the block hits it.
    if (_Smashing || _HittingIceBlock || a.getXVelocity() != 0 || vy < FALLING || _OnGround) return;
    _HittingIceBlock = true;
    laterOn(*this, 600, [](Design_35_35& self) { self._HittingIceBlock = false; });
    _customEvent_FrameScaling();
    // The block's stage turns cracked only 300 ms after the hit, when the spike lets go of it.
    const bool cracked = ice->getValue(winter::ICE_BEHAVIOR, winter::STAGE_FIELD).toString() == winter::CRACKED_STAGE;
    menu::playEffectIfOn(cracked ? winter::ICE_BREAK_SOUND : winter::ICE_CRACK_SOUND);
    enemyShake();
    _Smashing = true;
    // With `_Moving` off, `_event_Updated` does not walk the actor until the 300 ms task below
    // turns it on again.
    _Moving = false;
    // The weak reference lets the block disappear during the wait; the task then skips it but
    // still releases the actor.
    std::weak_ptr<Actor> hit = ice;
    if (cracked) {
        recycleActor(ice);
    } else {
        ice->setAnimation("B_Normal");
        laterOn(*this, 200, [](Design_35_35&, Actor& spike) { spike.setYVelocity(0); });
    }
    laterOn(*this, 300, [hit, cracked](Design_35_35& self) {
        self._Smashing = false;
        self._Moving = true;
        if (auto block = hit.lock(); block && !cracked) block->setValue(winter::ICE_BEHAVIOR, winter::STAGE_FIELD, Value(winter::CRACKED_STAGE));
    });
}

// One contact may both turn the actor and ground it, since each point is judged alone. With the
// actor's y at 100 and `_ycollision` at 40, a point rounding to 139 pixels turns it, while one at
// 140 counts as ground. A left touch sends it right, and a right touch left.
void Design_35_35::sideContact(const Actor& a, const Collision& c, bool left)
{
    if (!c.points) return;
    for (const auto& point : *c.points) {
        if (!point) continue;
        // Above the foot line the touch is a wall that turns it; at or below it, ground.
        if (a.getY() + _ycollision > std::floor(toPixelUnits(point->y) + 0.5)) _WalkDirection = left ? "right" : "left";
        else _HitGround = true;
    }
}

// The flag is raised before the hit and drops after 300 ms, so a contact that lasts strikes the
// wall again only after that pause.
void Design_35_35::iceWallHit(const menu::ActorRef& wall)
{
    _HitIceWall = true;
    laterOn(*this, 300, [](Design_35_35& self) { self._HitIceWall = false; });
    _customEvent_FrameScaling();
    winter::hitIce(wall, "Stage02");
}

void Design_35_35::_event_SelfKilled()
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    menu::playEffectIfOn(BREAK_SOUND);
    const double x = a->getXCenter(), y = a->getYCenter();
    terrain::burst(*a, x, y, terrain::fragment(fragmentType()), 12, speeds(), true);
    terrain::burst(*a, x, y, SPIKE_DUST, 6, speeds());
}

// When `framePulse` returns nothing, both scale fields keep their last values.
void Design_35_35::_customEvent_FrameScaling()
{
    // A frame that has gone since it was looked up counts as none: the pulse then only holds
    // the guard for its time.
    const menu::ActorRef frame = level::live(_Frame) ? _Frame : nullptr;
    if (auto scales = menu::framePulse(level::LEVEL_BEHAVIOR, frame, FRAME_STEP)) {
        _FrameScaleWidth = scales->first;
        _FrameScaleHeight = scales->second;
    }
}

// The attribute may hold an actor type, whose id is taken, or a plain number; anything else falls
// back to 82.
int32_t Design_35_35::fragmentType() const
{
    if (auto type = _FragmentType.as<zorvane::models::actor::ActorType>()) return type->ID;
    return _FragmentType.isNumber() ? _FragmentType.asInt() : DEFAULT_FRAGMENT_TYPE;
}

void Design_35_35::registerClass()
{
    using T = Design_35_35;
    // The burst fields registered here, such as `_Offset`, come from the base class, while
    // `_Direction2` is this class's own string.
    auto b = actorClass<T>("Design_35_35");
    b ZV_FIELD(T, _Speed) ZV_FIELD(T, _Active) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed) ZV_FIELD(T, _MaximumSpeed);
    b ZV_FIELD(T, _WalkDirection) ZV_FIELD(T, _OnGround) ZV_FIELD(T, _HitGround) ZV_FIELD(T, _Direction);
    b ZV_FIELD(T, _KilledPlayer) ZV_FIELD(T, _TopSpike) ZV_FIELD(T, _ycollision) ZV_FIELD(T, _Cover) ZV_FIELD(T, _XofCover);
    b ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _FragmentType) ZV_FIELD(T, _HittingIceBlock) ZV_FIELD(T, _FrameScaleWidth);
    b ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _Smashing) ZV_FIELD(T, _Moving) ZV_FIELD(T, _Direction2);
    b ZV_FIELD(T, _Falling) ZV_FIELD(T, _CanBreakBreakable) ZV_FIELD(T, _ReadyToSmash) ZV_FIELD(T, _HitIceWall);
    b ZV_FIELD(T, _Started) ZV_FIELD(T, _Debug);
    b ZV_METHOD(T, _event_Updated) ZV_METHOD(T, _event_ExitScreen) ZV_METHOD(T, _event_ActorAny) ZV_METHOD(T, _event_SelfKilled)
        ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(b);
}

} // namespace scripts::enemies
