// The hero's per-step handler: walking, leaving the ground, landing, speed lines, the smoke
// trail, footsteps, and the ground blocks that sink under him.
#include "scripts/hero/Design_4_4_PlayerBehavior.h"

#include "scripts/GameIds.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Sound.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

constexpr double FALL_SPEED = 6;   // |y velocity| from which he counts as falling or rising
constexpr double MAX_FALL_SPEED = 40;
constexpr int SINK = 2;            // pixels a ground block gives under him
constexpr int SPIKE_TYPES[] = {47, 88};
constexpr int BLOCK_GROUPS[] = {17, 4, 7, 16, 11, 19, 13, 14, 24};
constexpr int SINKING_TYPE = 510;
constexpr int TALL_BLOCK_GROUP = 24;

bool isWalkingAnimation(const std::string& name)
{
    return name == "Walking" || name == "Running" || name == "Running_2" || name == "Running_3";
}

bool listHolds(const zorvane::lang::ListPtr& list, const menu::ActorRef& actor)
{
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [&](const Value& v) { return menu::actorOf(v) == actor; });
}

bool groundCandidate(const menu::ActorRef& a)
{
    if (level::typeOf(a) == SINKING_TYPE) return true;
    const int group = level::groupOf(a);
    return std::find(std::begin(BLOCK_GROUPS), std::end(BLOCK_GROUPS), group) != std::end(BLOCK_GROUPS);
}

} // namespace

// _HitGround is a one-shot flag: it is copied into _OnGround and cleared, so he counts as airborne
// at the next call unless a contact has set it again.
void Design_4_4_PlayerBehavior::refreshGround()
{
    if (_OnGround && !_HitGround) {
        // Just left the ground: no smash for 200 ms, so a short hop onto a breakable is no smash.
        _ReadyToSmash = false;
        later(200, [](Design_4_4_PlayerBehavior& self) { self._ReadyToSmash = true; });
    }
    _OnGround = _HitGround;
    _HitGround = false;
}

// The order matters: groundStep settles _OnGround, speedLines then records a fall in _Falling, and
// walkStep acts on both to walk, land or stop.
void Design_4_4_PlayerBehavior::_event_Updating(double)
{
    if (!behaviorEnabled()) return;
    auto a = hero();
    if (!a) return;
    groundStep(*a);
    // Read after groundStep, which may have cut the speed to 40, so speedLines and walkStep judge
    // the same capped value.
    const double vy = a->getYVelocity();
    speedLines(*a, vy);
    if (a->getXVelocity() != 0 && a->getAnimation() == "Box" && !_Stunned && !_InPushHole && !_GettingCoin)
        a->setAnimation(_MovingAnimation);
    if (!_InGoal && !_Killed) walkStep(*a, vy);
    if (!isTransitioning() && !_InTransition && !_StageFinished && a->getY() > getSceneHeight()) fallDeath();
    if (_InGoal) return;
    if (a->getAnimation() == "Falling" && _OnGround) a->setAnimation(_MovingAnimation);
    if (menu::effectsOn()) _customEvent_WalkingAudioCheck();
}

void Design_4_4_PlayerBehavior::groundStep(Actor& a)
{
    if (_OnGround) {
        const std::string shown = a.getAnimation();
        if (!_InGoal && !_StageFinished && (shown == "Box" || shown == "WithCoin") && !_CheckingIfBox) {
            // Stays set until the timer runs, so the steps in between don't each start another
            // one.
            _CheckingIfBox = true;
            later(1000, [](Design_4_4_PlayerBehavior& self) {
                auto h = self.hero();
                if (h && !self._InGoal && !self._StageFinished && !self._InPushHole && self._Moving)
                    h->setAnimation(self._MovingAnimation);
                self._CheckingIfBox = false;
            });
        }
        _customEvent_GroundPushCheck();
        return;
    }
    // Only downward speed is capped: 45 becomes 40, while a rise at -45 is left alone.
    if (a.getYVelocity() > MAX_FALL_SPEED) a.setYVelocity(MAX_FALL_SPEED);
    raiseSteppedBlocks();
    // During a fall the contact flag is taken here, so walkStep sees the touchdown in the same
    // step and can call landing().
    if (_Falling) {
        _OnGround = _HitGround;
        _HitGround = false;
    }
}

// Besides placing the lines, this records a fall: at a downward speed of 6 or more it sets
// _Falling, which landing() clears.
void Design_4_4_PlayerBehavior::speedLines(Actor& a, double vy)
{
    if (!_PlayerLines) return;
    if (std::abs(vy) >= FALL_SPEED) {
        _PlayerLines->setX(a.getX());
        _PlayerLines->alpha = 0.5;
        if (vy > 0) {
            _Falling = true;
            if (!_GettingCoin && a.getAnimation() != _FallingAnimation) a.setAnimation(_FallingAnimation);
            ScaleUtils::scale("height", 100, *_PlayerLines);
            _PlayerLines->setY(a.getY() - 21);
        } else {
            ScaleUtils::scale("height", -100, *_PlayerLines);
            _PlayerLines->setY(a.getY());
        }
    } else if (_PlayerLines->alpha != 0) {
        _PlayerLines->alpha = 0;
    }
}

// A slow drop, say at 3, leaves _Moving on, so he walks on without a landing. From 6 up, _Moving
// goes off and the x velocity is zeroed: he drops straight down, and landing() has to start him
// again.
void Design_4_4_PlayerBehavior::walkStep(Actor& a, double vy)
{
    if (_Moving && _OnGround && !_Stunned) {
        smokeTrail(a);
        a.setXVelocity(_Direction == "right" ? _Speed : -_Speed);
    } else if (!_Moving && _OnGround && !_Stunned && _Falling) {
        landing(a);
    }
    if (!_InGoal && _Moving && !_OnGround && std::abs(vy) >= FALL_SPEED) {
        _Moving = false;
        a.setXVelocity(0);
        if (vy > 0) {
            if (!_GettingCoin) a.setAnimation(_FallingAnimation);
        } else {
            a.setAnimation("Jumping");
        }
    }
}

// At most one puff every 200 ms. Each fades over 2 s, so a steady walk keeps about ten in the
// trail.
void Design_4_4_PlayerBehavior::smokeTrail(Actor& a)
{
    if (!_CanCreateSmoke) return;
    _CanCreateSmoke = false;
    later(200, [](Design_4_4_PlayerBehavior& self) { self._CanCreateSmoke = true; });
    if (_SmokeActorList) {
        // A puff already recycled (through an earlier entry for the same actor, or elsewhere)
        // has left the trail. Recycling gives it its full alpha back, so kept it would never
        // read 0 and go, and once reused it would be listed twice: the list would only grow.
        std::erase_if(*_SmokeActorList, [](const Value& v) {
            auto puff = menu::actorOf(v);
            if (!puff || !puff->isAlive()) return true;
            if (puff->alpha * 100 > 0) return false;
            recycleActor(puff);
            return true;
        });
    }
    const double x = _Direction == "right" ? a.getXCenter() - 14 : a.getXCenter();
    _NewSmokeActor = menu::createOnLayerOf(DUST_TYPE, a, x, a.getY() + 27);
    if (!_NewSmokeActor) return;
    if (_SmokeActorList) _SmokeActorList->push_back(Value(_NewSmokeActor));
    _NewSmokeActor->setZIndex(a.getZIndex() - 1);
    _NewSmokeActor->fadeTo(0, 2, Easing::linear);
    _NewSmokeActor->growTo(0, 0, 2, Easing::linear);
    _NewSmokeActor->moveBy(0, -10, 2, Easing::linear);
}

// Clearing _Falling first makes this run once per fall. _Stunned then holds walkStep off until the
// 100 ms timer sets him walking again.
void Design_4_4_PlayerBehavior::landing(Actor& a)
{
    _Falling = false;
    for (int i = 0; i < 3; ++i) dustPuff(a);
    _customEvent_FrameScaling();
    menu::playEffectIfOn(544);
    _Stunned = true;
    if (!_GettingCoin) a.setAnimation("Box");
    squash(a, 0.2, 0.3, 200);
    later(100, [](Design_4_4_PlayerBehavior& self) {
        self._Moving = true;
        self._Stunned = false;
        auto h = self.hero();
        if (h && self._OnGround && !self._InGoal && !self._InPushHole && !self._GettingCoin)
            h->setAnimation(self._MovingAnimation);
    });
}

// The facing factor keeps a mirrored sprite mirrored while it is scaled. It is read again for the
// way back, because he may have turned during the delay.
void Design_4_4_PlayerBehavior::squash(Actor& a, double seconds, double backSeconds, double backDelay)
{
    a.growTo(1.2 * facing(), 0.8, seconds, Easing::elasticOut);
    later(backDelay, [backSeconds](Design_4_4_PlayerBehavior& self) {
        if (auto h = self.hero()) h->growTo(self.facing(), 1.0, backSeconds, Easing::elasticOut);
    });
}

// Centres the puff on a circle of radius _Offset around his middle and sends it off with the same
// angle. At 90 degrees the cosine is 0 and the sine 1, so it starts straight below him.
void Design_4_4_PlayerBehavior::dustPuff(Actor& a)
{
    auto puff = menu::createOnLayerOf(DUST_TYPE, a);
    if (!puff) return;
    puff->moveToTop();
    const int angle = randomInt(0, 360);
    _Direction2 = angle;
    puff->setX(a.getXCenter() - puff->getWidth() / 2 + _Offset * std::cos(level::radians(angle)));
    puff->setY(a.getYCenter() - puff->getHeight() / 2 + _Offset * std::sin(level::radians(angle)));
    puff->setVelocity(angle, 4);
    puff->growTo(3, 3, 1, Easing::elasticOut);
    puff->fadeTo(0, 1, Easing::linear);
    puff->killSelfAfterLeavingScreen();
}

void Design_4_4_PlayerBehavior::_customEvent_CreateSmoke()
{
    auto a = hero();
    if (!a) return;
    for (int i = 0; i < 3; ++i) dustPuff(*a);
}

void Design_4_4_PlayerBehavior::_customEvent_WalkingAudioCheck()
{
    auto a = hero();
    if (!a || _InGoal || _WalkSoundPlaying || _InPushHole) return;
    const int frame = a->getCurrentFrame();
    // A step falls on frames 1 and 5. One frame can last several updates, so _WalkSoundPlaying
    // blocks further sounds for 150 ms.
    if (!isWalkingAnimation(a->getAnimation()) || (frame != 1 && frame != 5)) return;
    _customEvent_WalkSoundChoice();
    if (auto sound = _WalkSound.as<zorvane::models::Sound>()) playSound(sound);
    _WalkSoundPlaying = true;
    later(150, [](Design_4_4_PlayerBehavior& self) { self._WalkSoundPlaying = false; });
}

void Design_4_4_PlayerBehavior::_customEvent_WalkSoundChoice()
{
    const int r = randomInt(1, 4);
    _RandomNumber = r;
    auto current = _WalkSound.as<zorvane::models::Sound>();
    // Never the same footstep twice: the drawn one is swapped for the next in the cycle.
    const bool repeat = current && current == getSoundByName("Walking_" + std::to_string(r));
    // Draws 1 to 4 map to sounds 523 to 526. On a repeat the id moves on by one and wraps: 1 gives
    // 524, 4 gives 523. This relies on the Walking_ names following the same order as the ids.
    const int id = repeat ? 523 + r % 4 : 522 + r;
    _WalkSound = Value(getSound(id));
}

// Looks through the stepped-on lists kept by the live actors of both spike types. While one of
// them lists the block, the hero must neither sink nor raise it in _customEvent_GroundPushCheck.
bool Design_4_4_PlayerBehavior::heldBySpike(const menu::ActorRef& block) const
{
    for (int type : SPIKE_TYPES) {
        const std::string behavior = "ActorEvents_" + std::to_string(type);
        for (const auto& spike : menu::liveActorsOfType(type))
            if (listHolds(spike->getValue(behavior, "_CurrentlySteppingOn").list(), block)) return true;
    }
    return false;
}

// The list is emptied after the blocks go up, so further airborne steps don't lift them again.
void Design_4_4_PlayerBehavior::raiseSteppedBlocks()
{
    if (!_CurrentlySteppingOn) return;
    for (const Value& v : *_CurrentlySteppingOn)
        if (auto block = menu::actorOf(v)) block->setY(block->getY() - SINK);
    _CurrentlySteppingOn->clear();
}

// Keeps _CurrentlySteppingOn in step with the blocks under him: first it drops those he has left,
// then it adds and sinks those newly reached.
void Design_4_4_PlayerBehavior::_customEvent_GroundPushCheck()
{
    auto a = hero();
    auto engine = zorvane::Engine::engine;
    if (!a || !engine || !_CurrentlySteppingOn) return;
    const double x = a->getX(), y = a->getY(), w = a->getWidth(), h = a->getHeight();
    // A single entry is not tested, so it stays listed and sunk until a second block joins it or
    // he leaves the ground.
    if (_CurrentlySteppingOn->size() >= 2) {
        std::erase_if(*_CurrentlySteppingOn, [&](const Value& v) {
            auto b = menu::actorOf(v);
            if (!b) return true;
            const double bx = b->getX(), by = b->getY(), bw = b->getWidth(), bh = b->getHeight();
            // His box is trimmed by 30 pixels at the top and 10 at each side. With x = 100 and w =
            // 40 he covers 110 to 130, so a block starting at 130 is not under him.
            const bool on = y + 30 < by + bh && by < y + h && x + 10 < bx + bw && bx < x + w - 10;
            if (on) return false;
            _Slide = !heldBySpike(b);
            if (_Slide) b->setY(by - SINK);
            return true;
        });
    }
    // The walk only collects, so each actor is tested against the list as it stood before; listing
    // and sinking follow afterwards.
    std::vector<menu::ActorRef> reached;
    engine->allActors.forEach([&](int32_t, const auto& b) {
        if (!level::live(b) || !b->isOnScreen() || !groundCandidate(b)) return;
        const double bx = b->getX(), by = b->getY(), bw = b->getWidth(), bh = b->getHeight();
        bool vertical = false;
        // Tall blocks get an extra band from 50 to 95 pixels below their top. With by = 100, his
        // trimmed top must be above 195 and his bottom below 150. Failing that, the upper-half
        // test used for the other blocks applies.
        if (level::groupOf(b) == TALL_BLOCK_GROUP) vertical = y + 30 < by + 95 && by + 50 < y + h;
        if (!vertical) vertical = y + 30 < by + bh / 2 && by < y + h;
        if (!vertical || !(x + 10 < bx + bw && bx < x + w - 10)) return;
        const std::string shown = b->getAnimation();
        if (listHolds(_CurrentlySteppingOn, b) || shown == "Pressed" || shown == "In" || shown == "Empty") return;
        reached.push_back(b);
    });
    for (const auto& b : reached) {
        _CurrentlySteppingOn->push_back(Value(b));
        // A block a spike already holds is listed but not moved, so two actors on it don't sink it
        // twice.
        _Slide = !heldBySpike(b);
        if (_Slide) b->setY(b->getY() + SINK);
    }
}

} // namespace scripts
