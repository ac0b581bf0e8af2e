/*
 * Drives a ground enemy through a chain of states kept partly in flags and partly in the name of
 * the current animation. A hero entering the region starts the chain, timed callbacks carry it on
 * to _Running, and from then on the update handler does the moving. Contacts reach several
 * listeners on one signal, each filtering for its own case; one of them also records ground
 * contact, which the next update consumes. Deaths decided here go through die(), and the killed
 * listener then removes the region and calls enemyDeath().
 */
#include "scripts/enemies/Design_305_305_EvilTwinBehavior.h"

#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/SinkingBlocks.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;
using Twin = Design_305_305_EvilTwinBehavior;

namespace {

constexpr int32_t TURN_BLOCKS = 4;
constexpr int32_t HAZARDS = 6;
constexpr int32_t MOVING_SPIKES = 8;
constexpr int32_t JUMP_BUTTONS = 14;
constexpr int32_t TWINS = 26;
constexpr int32_t CANNON_SHOT = 456;
constexpr int32_t SPOTTED_SOUND = 639;
constexpr int32_t STUCK_SOUND = 640;
constexpr double TWIN_REGION_WIDTH = 200; // pixels ahead of the twin's centre
constexpr double NUDGE = 2;          // m/s of the transition
constexpr double DECAY = 0.5;        // m/s taken off the x velocity in every update off the charge

} // namespace

Twin::Design_305_305_EvilTwinBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    EnemyBurstAttributes::name(nameMap);
    nameMap.insert({{"Direction", "_Direction"}, {"AttackRegion", "_AttackRegion"}, {"Attacking?", "_Attacking"},
                    {"Running", "_Running"}, {"Speed", "_Speed"}, {"Idle", "_Idle"}, {"HitPlayer", "_HitPlayer"},
                    {"FrameScaleWidth", "_FrameScaleWidth"}, {"Frame", "_Frame"}, {"FrameScaleHeight", "_FrameScaleHeight"},
                    {"OnGround", "_OnGround"}, {"HitGround", "_HitGround"}, {"Player", "_Player"},
                    {"CurrentlySteppingOn", "_CurrentlySteppingOn"}});
}


// The region starts at the twin's centre and extends forward. A twin at x 100 and 40 wide has its
// centre at 120, so the region spans 120 to 320 facing right and -80 to 120 facing left.
double Twin::regionLeft(const Actor& a) const { return a.getX() + a.getWidth() / 2 - (facingRight() ? 0 : TWIN_REGION_WIDTH); }

void Twin::init()
{
    auto a = ownActor();
    if (!a) return;
    // With several live heroes the last one is taken; with none, _Player keeps its value. It is
    // read once, so a hero created later is not picked up.
    if (const auto heroes = level::liveHeroes(); !heroes.empty()) _Player = heroes.back();
    _CurrentlySteppingOn = zorvane::lang::makeList();
    _Speed = checkedSpeed(_Speed, "EvilTwinBehavior");
    // The region made now, not whichever was made last: a refused one gives none.
    _AttackRegion = createBoxRegion(regionLeft(*a), a->getY(), TWIN_REGION_WIDTH, a->getHeight() / 2);
    if (!facingRight()) a->setCurrentFrame(9);
    auto self = shared_from_this();
    // Handlers are found by their registered names, so these strings must match registerClass().
    auto on = [&](const char* name) { return zorvane::lang::getMember(self, name); };
    addListener(a->whenUpdated, on("_event_Updating"));
    // One contact goes to all the whenCollided handlers, so each has to filter for its own group
    // and cope with a twin that an earlier one has already recycled.
    for (const char* name : {"_event_SelfEvilTwin", "_event_SelfMovSpikes", "_event_SelfSpike", "_event_SelfJumpButton"})
        addListener(a->whenCollided, on(name));
    if (_AttackRegion) addActorEntersRegionListener(_AttackRegion, on("_event_EntersRegion"));
    for (const char* name : {"_event_SelfTurnBlock", "_event_SelfAny", "_event_SelfPlayer"}) addListener(a->whenCollided, on(name));
    addActorPositionListener(a, on("_event_ExitsScene"));
    addListener(a->whenKilled, on("_event_SelfKilled"));
}

void Twin::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    // Ground contact lasts one update: _event_SelfAny sets _HitGround, and here it moves to
    // _OnGround and is cleared. An update with no new bottom contact before it therefore counts as
    // airborne.
    _OnGround = _HitGround;
    _HitGround = false;
    // The charge needs both flags. A running twin in the air falls through to decay() and loses
    // forward speed until it lands.
    if (_Running && _OnGround) {
        charge(*a);
    } else if (a->getAnimation() == "Stuck") {
        // Zeroed in every update, so a push from another body cannot carry a stuck twin along.
        a->setXVelocity(0);
        a->setYVelocity(0);
    } else {
        decay(*a);
    }
    if (_OnGround && _CurrentlySteppingOn) terrain::pressGround(*a, *_CurrentlySteppingOn, _Player, terrain::GROUND_GROUPS);
    // Once the attack has started the region stays where it is.
    if (!_Attacking && a->getYVelocity() != 0 && _AttackRegion) _AttackRegion->setLocation(regionLeft(*a), a->getY());
    if (a->getAnimation() != "Falling" && _Running && !_OnGround) airborneCheck();
}

void Twin::charge(Actor& a)
{
    // Still showing "Falling" with ground underneath means it has just landed. Changing the
    // animation here makes the landing squash play once, not in every update of the charge.
    if (a.getAnimation() == "Falling") {
        a.setAnimation("Attack");
        a.growTo(1.2, 0.8, 0.2, Easing::elasticOut);
        laterOn(*this, 200, [](Twin&, Actor& twin) {
            if (twin.isAlive()) twin.growTo(1.0, 1.0, 0.1, Easing::linear);
        });
    }
    // Set anew in each grounded update, which holds the charge at full speed.
    a.setXVelocity(facing() * _Speed);
}

// Works in steps of DECAY per update: the transition's nudge of 2 is gone after 4 updates and a
// charge of 8 after 16, if nothing else changes the velocity.
void Twin::decay(Actor& a) const
{
    // Toward 0, and never against the facing.
    const double vx = a.getXVelocity();
    if (facingRight()) a.setXVelocity(vx > 0 ? vx - DECAY : 0);
    else a.setXVelocity(vx < 0 ? vx + DECAY : 0);
}

// Called in every airborne update of a run, so several checks can be pending. The first to find
// the twin still off the ground shows "Falling", and the others then see that name and return. A
// gap crossed within 150 ms keeps the attack animation.
void Twin::airborneCheck()
{
    laterOn(*this, 150, [](Twin& self, Actor& twin) {
        if (!twin.isAlive() || !self._Running || self._OnGround || twin.getAnimation() == "Falling") return;
        twin.growTo(1.1, 1.1, 0.2, Easing::elasticOut);
        twin.setAnimation("Falling");
        laterOn(self, 200, [](Twin&, Actor& t) {
            if (t.isAlive()) t.growTo(1.0, 1.0, 0.1, Easing::linear);
        });
    });
}

void Twin::_event_EntersRegion(const Value& entered)
{
    auto a = ownActor();
    auto hero = menu::actorOf(entered);
    // _Attacking is not reset here, so the attack starts once and later entries are ignored.
    if (!behaviorEnabled() || !a || !a->isAlive() || _Attacking || level::groupOf(hero) != level::PLAYERS_GROUP) return;
    _Attacking = true;
    _Idle = false;
    _customEvent_AttackEvent();
}

// Counted from the sighting, "Spotted" shows at 0 ms, "Transition" at 500 ms and "Attack" at 600
// ms. Only the last step sets _Running, so the update handler does not charge before it.
void Twin::_customEvent_AttackEvent()
{
    auto a = ownActor();
    if (!a) return;
    menu::playEffectIfOn(SPOTTED_SOUND);
    a->setAnimation("Spotted");
    laterOn(*this, 500, [](Twin& self, Actor& twin) {
        twin.setAnimation("Transition");
        // Given once; as _Running is still false, decay() wears it down during the transition.
        twin.setXVelocity(self.facing() * NUDGE);
        laterOn(self, 100, [](Twin& again, Actor& t) {
            t.setAnimation("Attack");
            again._Running = true;
        });
    });
}

menu::ActorRef Twin::otherIn(const Value& collision, int32_t group, const Collision** record) const
{
    auto c = collision.as<Collision>();
    if (!behaviorEnabled() || !c) return nullptr;
    auto other = level::actorOf(c->otherActor);
    if (!other || level::groupOf(other) != group) return nullptr;
    // Written only on success, so callers must test the returned actor before using the record.
    // The pointer is borrowed from the collision value and is meant for use inside the handler
    // only.
    if (record) *record = c.get();
    return other;
}

// The isAlive() test matters because one contact can bring several handlers here, and the twin
// must be recycled only once.
void Twin::die()
{
    if (auto a = ownActor(); a && a->isAlive()) recycleActor(a);
}

void Twin::hitBy(const menu::ActorRef& hazard)
{
    // The shot is told of the hit by name before the twin goes; other hazards get no message.
    if (level::typeOf(hazard) == CANNON_SHOT) hazard->say("ActorEvents_456", "_customEvent_WasHitEvent", {});
    die();
}

void Twin::_event_SelfEvilTwin(const Value& collision)
{
    auto other = otherIn(collision, TWINS);
    if (!other) return;
    // Both twins go. The other may handle the same contact itself, hence the check that it is
    // still alive.
    if (other->isAlive()) recycleActor(other);
    die();
}

void Twin::_event_SelfMovSpikes(const Value& collision)
{
    if (otherIn(collision, MOVING_SPIKES)) die();
}

void Twin::_event_SelfSpike(const Value& collision)
{
    auto a = ownActor();
    // _event_SelfAny can see the same hazard, so testing isAlive() before hitBy() keeps a shot
    // from being told twice.
    if (auto other = otherIn(collision, HAZARDS); other && a && a->isAlive()) hitBy(other);
}

void Twin::_event_SelfJumpButton(const Value& collision)
{
    const Collision* c = nullptr;
    auto a = ownActor();
    // The order of the tests matters: c is set only when otherIn() finds a button. The sides are
    // the button's own, so landing on top of it does not kill.
    if (otherIn(collision, JUMP_BUTTONS, &c) && (c->otherFromLeft || c->otherFromRight) && a && a->isAlive()) die();
}

void Twin::_event_SelfTurnBlock(const Value& collision)
{
    auto block = otherIn(collision, TURN_BLOCKS);
    auto a = ownActor();
    // The animation name doubles as the stuck flag, so further turn blocks do not restart the
    // effect.
    if (!block || !a || a->getAnimation() == "Stuck") return;
    a->setAnimation("Stuck");
    block->moveToTop();
    a->growTo(1.0, 1.2, 0.2, Easing::elasticOut);
    block->growTo(1.05, 1.05, 0.2, Easing::elasticOut);
    // Held weakly so that the pending timer does not keep a removed block alive.
    std::weak_ptr<Actor> weakBlock = block;
    laterOn(*this, 200, [weakBlock](Twin&, Actor& twin) {
        if (!twin.isAlive()) return;
        if (auto b = weakBlock.lock()) b->growTo(1.0, 1.0, 0.2, Easing::elasticIn);
        twin.growTo(1.0, 0.95, 0.2, Easing::linear);
    });
    a->setXVelocity(0);
    a->setYVelocity(0);
    a->setIgnoreGravity(true);
    // Needed for the stuck state to hold: the update handler tests _Running before "Stuck", so a
    // grounded twin would otherwise go on charging. With gravity ignored as well, it stays where
    // it hit.
    _Running = false;
    menu::playEffectIfOn(STUCK_SOUND);
}

void Twin::_event_SelfAny(const Value& collision)
{
    auto c = collision.as<Collision>();
    auto a = ownActor();
    if (!behaviorEnabled() || !c || !a) return;
    // Recorded before the other actor is looked up, so ground that yields no actor still counts as
    // ground.
    if (c->thisFromBottom) _HitGround = true;
    auto other = level::actorOf(c->otherActor);
    if (!other) return;
    // The touching shape's own group, or its actor's: a spike shape on an actor of another group.
    auto shapeGroup = c->otherShape ? internalGetGroup(other, c->otherShape, c.get()) : other->getGroup();
    if (shapeGroup && shapeGroup->ID == HAZARDS && a->isAlive()) hitBy(other);
}

void Twin::_event_SelfPlayer(const Value& collision)
{
    const Collision* c = nullptr;
    auto hero = otherIn(collision, level::PLAYERS_GROUP, &c);
    auto a = ownActor();
    if (!hero || !a || _HitPlayer) return;
    // Only the first contact with the hero counts, whatever the twin is doing then.
    _HitPlayer = true;
    const std::string shown = a->getAnimation();
    if (shown != "Stuck" && shown != "Attack") return;
    // Top is tested before the sides, so a contact at a corner counts as a smash and spares the
    // hero. A contact from below alone does nothing.
    if (c->thisFromTop) {
        hero->say(level::PLAYER_BEHAVIOR, "_customEvent_SmashingEvent", {});
        level::impactHaptic(0);
        die();
    } else if (c->thisFromLeft || c->thisFromRight) {
        hero->say(level::PLAYER_BEHAVIOR, "_customEvent_KilledByMovSpike", {});
    }
}

void Twin::_event_ExitsScene(bool, bool, bool, bool exitedScene)
{
    if (behaviorEnabled() && exitedScene) die();
}

void Twin::_event_SelfKilled()
{
    // The region goes on every death, enabled or not: one left behind would outlive the twin and
    // pile up with every life of a reloaded level.
    removeRegion();
    auto a = ownActor();
    if (behaviorEnabled() && a) enemyDeath(*a, speeds());
}

// Hides the inherited function of the same name, which is why the call that takes an id is
// qualified below. Resetting the pointer at the end makes a second call do nothing.
void Twin::removeRegion()
{
    if (!_AttackRegion) return;
    const int32_t id = _AttackRegion->getID();
    // The id may have gone to another region already if this one was removed before.
    if (getRegion(id) == _AttackRegion) zorvane::behavior::Script::removeRegion(id);
    _AttackRegion.reset();
}

void Twin::registerClass()
{
    auto b = actorClass<Twin>("Design_305_305_EvilTwinBehavior");
    b ZV_FIELD(Twin, _Direction) ZV_FIELD(Twin, _AttackRegion) ZV_FIELD(Twin, _Attacking) ZV_FIELD(Twin, _Running)
        ZV_FIELD(Twin, _Speed) ZV_FIELD(Twin, _Idle);
    registerEnemyBurstAttributes(b);
    b ZV_FIELD(Twin, _HitPlayer) ZV_FIELD(Twin, _FrameScaleWidth) ZV_FIELD(Twin, _Frame) ZV_FIELD(Twin, _FrameScaleHeight);
    b ZV_FIELD(Twin, _OnGround) ZV_FIELD(Twin, _HitGround) ZV_FIELD(Twin, _Player) ZV_FIELD(Twin, _CurrentlySteppingOn);
    b ZV_METHOD(Twin, _event_Updating) ZV_METHOD(Twin, _event_SelfEvilTwin) ZV_METHOD(Twin, _event_SelfMovSpikes)
        ZV_METHOD(Twin, _event_SelfSpike) ZV_METHOD(Twin, _event_SelfJumpButton) ZV_METHOD(Twin, _event_EntersRegion);
    b ZV_METHOD(Twin, _event_SelfTurnBlock) ZV_METHOD(Twin, _event_SelfAny) ZV_METHOD(Twin, _event_SelfPlayer)
        ZV_METHOD(Twin, _event_ExitsScene) ZV_METHOD(Twin, _event_SelfKilled) ZV_METHOD(Twin, _customEvent_AttackEvent);
    finishClass(b);
}

} // namespace scripts::enemies
