// The hero's collision handler (ground, hazards, breakables, ice, walls, the goal), his deaths
// and what devices and enemies ask of him.
#include "scripts/hero/Design_4_4_PlayerBehavior.h"

#include "scripts/GameIds.h"
#include "physics/BodyExtras.h"
#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <numbers>

namespace scripts {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;

namespace {

constexpr int SHARD_TYPE = 80;
constexpr int COVER_TYPE = 98;
constexpr int BREAKABLE_PUSH_BLOCK = 104;
constexpr int ICE_WALL = 313;
constexpr int PUSH_ENEMY = 394;
constexpr int ICE_BLOCK = 398;
constexpr int DOODADS_GROUP = 2;
// Used both for the freeze and for the delay of smashEnd, so changing it moves the two together.
constexpr double HIT_STOP_MS = 300;
constexpr double RELOAD_MS = 450;

// Three groups are deadly through the actor itself, but group 6 also through the touched shape
// alone, so an otherwise harmless actor can carry a deadly part.
bool isHazard(int actorGroup, int shapeGroup)
{
    return actorGroup == 6 || actorGroup == 18 || actorGroup == 21 || shapeGroup == 6;
}

int shapeGroupOf(zorvane::behavior::Script& script, const menu::ActorRef& other, const Collision& c)
{
    auto group = script.internalGetGroup(other, c.otherShape, &c);
    // INT32_MIN stands for "no group" and matches none of the group numbers tested in this
    // handler.
    return group ? group->ID : INT32_MIN;
}

} // namespace

// Sorts one contact: ground first, then hazard, breakable or ice, and last wall or goal. The order
// gives a hazard priority over a breakable, so he can't smash what kills him. Ice is tried only
// when no smash took place. Contacts are ignored while he is hidden in a hole and after he has
// reached the goal.
void Design_4_4_PlayerBehavior::_event_SelfAny(const Value& event)
{
    auto c = event.as<Collision>();
    auto a = hero();
    if (!c || !a || !behaviorEnabled() || _InPushHole || _InGoal) return;
    auto other = level::actorOf(c->otherActor);
    groundContact(*a, *c);
    const int actorGroup = level::groupOf(other);
    const int shapeGroup = shapeGroupOf(*this, other, *c);
    if (isHazard(actorGroup, shapeGroup)) {
        contactDeath(*a, other);
    } else if (!((actorGroup == 7 || shapeGroup == 7) && smashBreakable(*a, other))) {
        if (actorGroup == 16) landOnIce(*a, other);
    }
    // This is a separate test, not a further else: the actor's group decides here, whatever the
    // shape's group led to above.
    if (actorGroup == 4 || actorGroup == 14) {
        wallContact(*a, *c, other);
    } else if (actorGroup == 5) {
        reachGoal(*a, other);
    }
}

// Only sets _HitGround and never clears it, so one fitting point among several contacts is enough.
void Design_4_4_PlayerBehavior::groundContact(Actor& a, const Collision& c)
{
    if (!c.thisFromBottom || !c.points) return;
    const std::string shown = a.getAnimation();
    // A contact point this far below his top is ground under his feet, not a wall beside him.
    const double margin = shown == "Falling" ? 29 : 34;
    for (const auto& point : *c.points) {
        if (!point) continue;
        // Adding 0.5 before floor rounds the point to a whole pixel. With his y at 100 and
        // "Falling" shown, a point at 130 counts and one at 129 doesn't; in other animations it
        // takes 135. In "Box" any point of a contact from below counts.
        if (shown == "Box" || a.getY() + margin < std::floor(toPixelUnits(point->y) + 0.5)) _HitGround = true;
    }
}

// Returns true only if the smash took place; on false the caller goes on to try ice. A vertical
// speed of 1.5 is too slow and 2 is enough. _Smashing keeps a second contact from starting another
// smash before smashEnd has run.
bool Design_4_4_PlayerBehavior::smashBreakable(Actor& a, const menu::ActorRef& other)
{
    // Only a straight fall smashes: walking into a breakable keeps his x velocity.
    if (!_CanBreakBreakable || !_ReadyToSmash || _Smashing || a.getXVelocity() != 0 ||
        std::abs(a.getYVelocity()) < 2 || _OnGround)
        return false;
    _customEvent_FrameScaling();
    _Smashing = true;
    level::hitStop(HIT_STOP_MS);
    startShakingScreen(0.01, 0.2);
    _Moving = false;
    level::impactHaptic(1);
    // A push block is told to break itself; any other breakable is simply recycled.
    if (level::typeOf(other) == BREAKABLE_PUSH_BLOCK) {
        other->shout("_customEvent_BreakSelf", {});
    } else if (other) {
        recycleActor(other);
    }
    a.setAnimation("Box");
    squash(a, 0.2, 0.3, 200);
    smashEnd(HIT_STOP_MS, false);
    return true;
}

// Ends a smash after `ms` by letting him walk and smash again. With restoreStep it also sets the
// engine's step size back to 10; the callers below and above pass false and leave it alone.
void Design_4_4_PlayerBehavior::smashEnd(double ms, bool restoreStep)
{
    later(ms, [restoreStep](Design_4_4_PlayerBehavior& self) {
        if (restoreStep) zorvane::Engine::STEP_SIZE = 10;
        self._Smashing = false;
        self._Moving = true;
    });
}

// Ice takes two falls. The first shows "B_Normal" and later marks the block "B"; a fall on a block
// marked "B" destroys it. Unlike a breakable it also requires _Falling. Returns true when the hit
// was accepted.
bool Design_4_4_PlayerBehavior::landOnIce(Actor& a, const menu::ActorRef& ice)
{
    if (!_CanBreakBreakable || !_ReadyToSmash || _Smashing || _HittingIceBlock || !_Falling || a.getXVelocity() != 0 ||
        std::abs(a.getYVelocity()) < 2 || _OnGround || !ice)
        return false;
    // For 600 ms further contacts with ice are refused, so one landing can't count as both hits.
    _HittingIceBlock = true;
    later(600, [](Design_4_4_PlayerBehavior& self) { self._HittingIceBlock = false; });
    _customEvent_FrameScaling();
    if (ice->getValue("IceBlockBehavior", "_DestructionStage").toString() == "B") {
        _Smashing = true;
        level::hitStop(HIT_STOP_MS);
        startShakingScreen(0.01, 0.1);
        _Moving = false;
        level::impactHaptic(1);
        menu::playEffectIfOn(573);
        recycleActor(ice);
        a.setAnimation("Box");
        squash(a, 0.2, 0.3, 200);
        smashEnd(HIT_STOP_MS, false);
        return true;
    }
    startShakingScreen(0.01, 0.1);
    menu::playEffectIfOn(575);
    level::impactHaptic(0);
    ice->setAnimation("B_Normal");
    _Smashing = true;
    _Moving = false;
    // The block survives this hit, so his vertical speed is cancelled at 200 ms, before he walks
    // again at 300 ms.
    later(200, [](Design_4_4_PlayerBehavior& self) {
        if (auto h = self.hero()) h->setYVelocity(0);
    });
    std::weak_ptr<Actor> weakIce = ice;
    later(300, [weakIce](Design_4_4_PlayerBehavior& self) {
        self._Smashing = false;
        self._Moving = true;
        // The mark is written after 300 ms, inside the 600 ms lockout, so the next accepted hit
        // already finds "B".
        if (auto i = weakIce.lock()) i->setValue("IceBlockBehavior", "_DestructionStage", Value("B"));
    });
    return true;
}

void Design_4_4_PlayerBehavior::wallContact(Actor& a, const Collision& c, const menu::ActorRef& wall)
{
    // Contacts with neither side flag, such as from above or below, don't turn him. If both are
    // set, "left" wins. At speed 12 that gives an x velocity of -12, and the growTo with duration
    // 0 mirrors him at once.
    if (c.otherFromLeft || c.otherFromRight) {
        if (menu::effectsOn()) _customEvent_TurnSound();
        _Direction = c.otherFromLeft ? "left" : "right";
        a.setXVelocity(facing() * _Speed);
        a.growTo(facing(), 1, 0);
    }
    const int type = level::typeOf(wall);
    // An ice block breaks at the first touch, while an ice wall needs two hits, the first of which
    // marks it "B".
    if (type == ICE_BLOCK) {
        _customEvent_FrameScaling();
        level::hitStop(HIT_STOP_MS);
        startShakingScreen(0.01, 0.1);
        recycleActor(wall);
        level::impactHaptic(1);
    } else if (type == ICE_WALL && !_HitIceWall) {
        // The guard lasts 300 ms, as long as the wall takes to be marked "B", so repeated contacts
        // from one bump aren't taken as the second hit.
        _HitIceWall = true;
        later(300, [](Design_4_4_PlayerBehavior& self) { self._HitIceWall = false; });
        _customEvent_FrameScaling();
        if (wall->getValue("IceBlockBehavior", "_DestructionStage").toString() == "B") {
            level::hitStop(HIT_STOP_MS);
            startShakingScreen(0.01, 0.1);
            menu::playEffectIfOn(573);
            level::impactHaptic(1);
            recycleActor(wall);
        } else {
            startShakingScreen(0.01, 0.1);
            menu::playEffectIfOn(575);
            level::impactHaptic(0);
            wall->setAnimation("Stage02");
            std::weak_ptr<Actor> weakWall = wall;
            later(300, [weakWall](Design_4_4_PlayerBehavior&) {
                if (auto w = weakWall.lock()) w->setValue("IceBlockBehavior", "_DestructionStage", Value("B"));
            });
        }
    }
}

// Plays at most once per 100 ms, so several wall contacts in one turn give a single sound. It
// doesn't look at the effects setting itself; wallContact does that before calling.
void Design_4_4_PlayerBehavior::_customEvent_TurnSound()
{
    if (_TurnSoundActive) return;
    _TurnSoundActive = true;
    later(100, [](Design_4_4_PlayerBehavior& self) { self._TurnSoundActive = false; });
    menu::playEffect(537);
}

// Stops him for good and tells the scene that the level is won. _InGoal is set before the scene
// hears of it and shuts out all later contacts. A null goal still ends the level and only skips
// the centring and the dip.
void Design_4_4_PlayerBehavior::reachGoal(Actor& a, const menu::ActorRef& goal)
{
    a.growTo(1.2 * facing(), 0.8, 0.1, Easing::elasticOut);
    later(100, [](Design_4_4_PlayerBehavior& self) {
        if (auto h = self.hero()) h->growTo(self.facing(), 1.0, 0.15, Easing::elasticOut);
    });
    _customEvent_FrameScaling();
    menu::playEffectIfOn(551);
    level::impactHaptic(0);
    _InGoal = true;
    _Moving = false;
    sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent");
    a.setXVelocity(0);
    a.setAnimation("Box");
    if (!goal) return;
    // moveTo takes his left edge, so half his width comes off: a goal centred at 400 and a width
    // of 50 give 375.
    a.moveTo(goal->getXCenter() - a.getWidth() / 2, a.getY(), 0.3, Easing::quadOut);
    goal->moveBy(0, 5, 0.2, Easing::elasticOut);
    std::weak_ptr<Actor> weakGoal = goal;
    // The goal's dip takes 0.2 s, so at 250 ms it is over and the same 5 pixels bring the goal
    // back up.
    later(250, [weakGoal](Design_4_4_PlayerBehavior&) {
        if (auto g = weakGoal.lock()) g->moveBy(0, -5, 0.1, Easing::elasticOut);
    });
}

void Design_4_4_PlayerBehavior::fadeOut(Actor& a)
{
    _Moving = false;
    _Killed = true;
    a.setXVelocity(0);
    a.setAnimation("Box");
    a.fadeTo(0, 0.1, Easing::linear);
}

// Death by touching a hazard. _InTransition is set first, so further contacts in the next steps
// can't start a second death and reload. Of the killers only snowballs and push enemies are
// removed; others stay where they are.
void Design_4_4_PlayerBehavior::contactDeath(Actor& a, const menu::ActorRef& killer)
{
    if (isTransitioning() || _InTransition) return;
    _InTransition = true;
    _customEvent_FrameScaling();
    if (killer && (level::groupOf(killer) == SNOWBALL_GROUP || level::typeOf(killer) == PUSH_ENEMY)) recycleActor(killer);
    fadeOut(a);
    _customEvent_SelfBreak();
    startShakingScreen(0.01, 0.2);
    _customEvent_CoverTransition();
    reloadLater(RELOAD_MS);
}

// The callers start the cover in the same moment. It needs 0.4 s to come down and RELOAD_MS is
// 450, so the scene changes behind a closed cover.
void Design_4_4_PlayerBehavior::reloadLater(double ms)
{
    later(ms, [](Design_4_4_PlayerBehavior&) { reloadCurrentScene(createFadeOut(0.01, 0), createFadeIn(0.01, 0)); });
}

// Here _Killed, set by fadeOut, is what keeps a second call out. The cover waits for the 200 ms
// freeze, which puts the reload 200 + 450 = 650 ms after the hit.
void Design_4_4_PlayerBehavior::_customEvent_KilledByMovSpike()
{
    auto a = hero();
    if (!a || _Killed) return;
    fadeOut(*a);
    _customEvent_SelfBreak();
    startShakingScreen(0.01, 0.2);
    level::hitStop(200);
    later(200, [](Design_4_4_PlayerBehavior& self) {
        self.coverDown(160, false);
        self.reloadLater(RELOAD_MS);
    });
}

// He neither breaks apart nor fades here; the music fades out, and the reload comes 100 + 450 =
// 550 ms later.
void Design_4_4_PlayerBehavior::fallDeath()
{
    _InTransition = true;
    _customEvent_FrameScaling();
    if (menu::musicOn()) fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.1, 0);
    menu::playEffectIfOn(548);
    later(100, [](Design_4_4_PlayerBehavior& self) {
        self._customEvent_CoverTransition();
        self.reloadLater(RELOAD_MS);
    });
}

// Bursts him into 6 dust pieces and 10 shards, once only, since _Broken is never reset here. A
// piece that can't be created is skipped and the rest still fly.
void Design_4_4_PlayerBehavior::_customEvent_SelfBreak()
{
    auto a = hero();
    if (!a || _Broken) return;
    _Broken = true;
    setColorBackground(0xB95C48);
    level::impactHaptic(1);
    if (menu::musicOn()) setVolumeForChannel(0, menu::MUSIC_CHANNEL);
    menu::playEffectIfOn(547);
    menu::playEffectIfOn(548);
    const int pieces[][2] = {{DUST_TYPE, 6}, {SHARD_TYPE, 10}};
    for (const auto& [type, count] : pieces) {
        for (int i = 0; i < count; ++i) {
            auto piece = menu::createOnLayerOf(type, *a);
            if (!piece) continue;
            const int angle = randomInt(0, 360);
            _Direction2 = angle;
            // Each piece starts _Offset pixels from his centre in the direction it will fly: at
            // angle 0 and an offset of 6 it sits 6 pixels to the right. Half its own size is taken
            // off because setX and setY place the corner.
            piece->setX(a->getXCenter() - piece->getWidth() / 2 + _Offset * std::cos(level::radians(angle)));
            piece->setY(a->getYCenter() - piece->getHeight() / 2 + _Offset * std::sin(level::radians(angle)));
            // _MaximumSpeed scales the random part on top of the minimum: with 5 and 10, a random
            // 0.5 gives a speed of 10.
            piece->setVelocity(angle, _MinimumSpeed + randomFloat() * _MaximumSpeed);
            piece->growTo(2, 2, 2, Easing::linear);
            piece->fadeTo(0, 2, Easing::linear);
            piece->killSelfAfterLeavingScreen();
        }
    }
}

void Design_4_4_PlayerBehavior::_customEvent_CoverTransition() { coverDown(200, true); }

// Drops the cover from above the screen to its centre in 0.4 s. `above` adds distance to the fall
// in the same time, so a larger value makes it faster. If no live cover is found, one stored
// earlier is used, and without any nothing moves.
void Design_4_4_PlayerBehavior::coverDown(double above, bool withSound)
{
    if (withSound) menu::playEffectIfOn(536);
    if (auto cover = menu::lastLiveActorOfType(COVER_TYPE)) _Cover = cover;
    if (!_Cover) return;
    _Cover->makeAlwaysSimulate();
    _Cover->moveToTop();
    _Cover->alpha = 1;
    // The cover is centred first only to read the corner position that moveTo needs as its target;
    // after that it is put above the screen.
    _Cover->setXCenter(getScreenXCenter());
    _Cover->setYCenter(getScreenYCenter());
    _XofCover = _Cover->getX();
    _YofCoverInCenter = _Cover->getY();
    _Cover->setY(getScreenY() - getScreenHeight() - above);
    _Cover->moveTo(_XofCover, _YofCoverInCenter, 0.4, Easing::linear);
}

// The smash on a moving spike, without the fall checks of smashBreakable: the caller has already
// decided that it counts.
void Design_4_4_PlayerBehavior::_customEvent_SmashMovSpike()
{
    auto a = hero();
    if (!a) return;
    _Smashing = true;
    level::hitStop(HIT_STOP_MS);
    startShakingScreen(0.01, 0.2);
    _Moving = false;
    a->setAnimation("Box");
    level::impactHaptic(1);
    squash(*a, 0.2, 0.3, 200);
    smashEnd(HIT_STOP_MS, false);
}

// The same pose and timing as the spike smash, but without freeze, shake or haptic.
void Design_4_4_PlayerBehavior::_customEvent_SmashingEvent()
{
    auto a = hero();
    if (!a) return;
    _Smashing = true;
    _Moving = false;
    a->setAnimation("Box");
    squash(*a, 0.2, 0.3, 200);
    smashEnd(HIT_STOP_MS, false);
}

void Design_4_4_PlayerBehavior::setFixtureGroups(Actor& a, int group)
{
    // Only an actor with normal physics and a body has fixtures to change here; for others the
    // call does nothing.
    if (a.physicsMode != zorvane::models::NORMAL_PHYSICS || !a.getBody()) return;
    for (b2Fixture* f = a.getBody()->GetFixtureList(); f; f = f->GetNext()) physics::setFixtureGroup(f, group);
}

// Makes him invisible and motionless inside a hole. Gravity goes off along with both velocities,
// or he would sink while hidden, and _InPushHole makes the collision handler ignore him. The
// fixture group changes at once or, with delayedGroup, after 100 ms.
void Design_4_4_PlayerBehavior::hide(Actor& a, bool delayedGroup)
{
    a.setIgnoreGravity(true);
    _InPushHole = true;
    _Moving = false;
    _Stunned = true;
    a.alpha = 0;
    a.setXVelocity(0);
    a.setYVelocity(0);
    if (!delayedGroup) {
        setFixtureGroups(a, DOODADS_GROUP);
        return;
    }
    later(100, [](Design_4_4_PlayerBehavior& self) {
        if (auto h = self.hero()) self.setFixtureGroups(*h, DOODADS_GROUP);
    });
}

// Shows him again at once but gives control back only after 200 ms, in two steps of 100 ms. Until
// then _InPushHole stays set, so contacts at the exit are ignored, and _ReadyForPushHole is false.
void Design_4_4_PlayerBehavior::comeOut(Actor& a, bool stopWalking)
{
    if (stopWalking) a.setXVelocity(0);
    a.alpha = 1;
    a.growTo(1.1 * facing(), 1.1, 0.1, Easing::elasticOut);
    _ReadyForPushHole = false;
    later(100, [stopWalking](Design_4_4_PlayerBehavior& self) {
        if (auto h = self.hero()) h->growTo(self.facing(), 1.0, 0.1, Easing::linear);
        self.later(100, [stopWalking](Design_4_4_PlayerBehavior& me) {
            auto h = me.hero();
            if (!h) return;
            // The players' group returns before _InPushHole is cleared, so he is back in his own
            // group when contacts count again.
            me.setFixtureGroups(*h, level::PLAYERS_GROUP);
            if (stopWalking) h->setXVelocity(0);
            me._InPushHole = false;
            me._ReadyForPushHole = true;
            me._Moving = true;
            me._Stunned = false;
            h->setIgnoreGravity(false);
        });
    });
}

// Works as a toggle: the first call hides him and the next brings him out. He leaves with his x
// velocity set to 0 and begins to walk when comeOut sets _Moving.
void Design_4_4_PlayerBehavior::_customEvent_PushHoleEvent()
{
    auto a = hero();
    if (!a) return;
    if (_InPushHole) comeOut(*a, true);
    else hide(*a, true);
}

// The same toggle for teleports, except that the fixture group changes at once and an x velocity
// he has been given by the time he comes out is kept.
void Design_4_4_PlayerBehavior::_customEvent_TeleportEvent()
{
    auto a = hero();
    if (!a) return;
    if (_InPushHole) comeOut(*a, false);
    else hide(*a, false);
}

} // namespace scripts
