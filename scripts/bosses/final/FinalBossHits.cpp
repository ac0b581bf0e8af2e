// The hero's contacts with the final boss's three colliders (a landing from above is a hit,
// anything else kills), what a hit does at once, the state changes that follow each hit, the
// destruction after the fifth, and the colour circles that wash the background.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/GameIds.h"
#include "scripts/bosses/BossHitMarks.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "scripts/level/LevelSupport.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts {

using namespace finalboss;
using zorvane::behavior::ScaleUtils;
using zorvane::utils::motion::Easing;

namespace {

constexpr int HIT_SOUND = 634;
constexpr int DESTROYED_SOUND = 648;
constexpr const char* KILLED = "_customEvent_KilledByMovSpike";

void kill(const ActorRef& hero)
{
    if (hero) hero->say(level::PLAYER_BEHAVIOR, KILLED, {});
}

// Returns a pointer into COLOUR_WHEEL rather than a copy, because _customEvent_GrowCircle2
// subtracts the start of the wheel from it to get the index. Null means the animation isn't one of
// the wheel's.
const Colour* colourOf(std::string_view animation)
{
    for (const Colour& c : COLOUR_WHEEL)
        if (c.animation == animation) return &c;
    return nullptr;
}

} // namespace

// Shared gate for the three collider handlers. `other` is filled in before the group and _HIT
// tests, so it means something to the caller only when the result is true.
bool SceneEvents_48::playerContact(const Value& collision, ActorRef& other) const
{
    if (!behaviorEnabled()) return false;
    auto c = collision.as<zorvane::models::actor::Collision>();
    if (!c) return false;
    other = level::actorOf(c->otherActor);
    return other && level::groupOf(other) == level::PLAYERS_GROUP && !_HIT;
}

void SceneEvents_48::_event_BossCollisionPlayer(const Value& collision)
{
    ActorRef other;
    if (!playerContact(collision, other)) return;
    // _HIT closes playerContact to further contacts, and several steps of the hole cycle test it
    // too. It clears at 600 ms, ahead of the state change at 1000 ms; if it were still set then,
    // _customEvent_ChangeHole would return at once and start no move. _HIT2 lasts the full second
    // and holds back the background change in _customEvent_GrowCircle2.
    _HIT = true;
    _HIT2 = true;
    later(600, [](SceneEvents_48& self) { self._HIT = false; });
    later(1000, [](SceneEvents_48& self) { self._HIT2 = false; });
    // The second conversion needs no null test, since playerContact returned true only after the
    // same conversion succeeded.
    if (collision.as<zorvane::models::actor::Collision>()->thisFromTop) hit();
    else kill(other);
}

void SceneEvents_48::_event_TailCollisionPlayer(const Value& collision)
{
    killContact(collision);
}

void SceneEvents_48::_event_HoleJumpCollisionPlayer(const Value& collision)
{
    killContact(collision);
}

// Unlike hit(), this leaves `chain` alone, so steps already queued still run; those that test _HIT
// stop there for the next 500 ms.
void SceneEvents_48::killContact(const Value& collision)
{
    ActorRef other;
    if (!playerContact(collision, other)) return;
    _HIT = true;
    later(500, [](SceneEvents_48& self) { self._HIT = false; });
    kill(other);
}

void SceneEvents_48::hit()
{
    // Whatever move runs now ends at its next step: only the one ChangeState starts goes on.
    ++chain;
    setAlpha(_Pupils, 0);
    show(_BossCollision, "NoCollision");
    show(_TailCollision, "NoCollision");
    show(_Boss, "HIT");
    // One more of the arena's marks goes out at the hit itself, with its "HIT!": `_State` is
    // this hit's number until the state change a second later.
    bosses::showHitsTaken(_State);
    // _State is a double, so it must be a whole number from 1 to 3 before it can index
    // HIT_RUNNING: the second hit, _State 2, reads entry 1. Later hits leave the hero's moving
    // animation as it is.
    if (_State >= 1 && _State <= 3 && _State == std::floor(_State) && _Player)
        _Player->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value(HIT_RUNNING[static_cast<int>(_State) - 1]));
    // Makes the next pullBackOpening switch the creature from "HIT" to "PullingBack" and, for a
    // hole change, wait 0.7 s instead of 0.1 s.
    _PullBack = true;
    level::hitStop(300);
    startShakingScreen(0.01, 0.2);
    setColorBackground(0x000000);
    setAlpha(_ColorCircle, 0);
    _customEvent_FrameScaling();
    level::impactHaptic(1);
    menu::playEffectIfOn(HIT_SOUND);
    if (menu::musicOn()) {
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.2, 0);
        // The channel stops when its 0.2 s fade ends, well before startState loops the next
        // state's music on the same channel.
        later(200, [](SceneEvents_48&) { stopSoundOnChannel(menu::MUSIC_CHANNEL); });
    }
    // Must come before the state change, while _State still holds this hit's number. The fifth hit
    // gets both: the hero is frozen now and destruction() follows a second later.
    if (_State >= 5) lastHit();
    // Uses `later` rather than `chainLater`: this step starts the next move, so it doesn't belong
    // to the chain that was just ended.
    later(1000, [](SceneEvents_48& self) { self._customEvent_ChangeState(); });
}

void SceneEvents_48::lastHit()
{
    if (_Player) {
        // The direction is set while the hero's behaviour is still enabled. After that, gravity
        // and both velocities go, so the hero hangs where the last hit left it.
        _Player->setValue(level::PLAYER_BEHAVIOR, "_Direction", Value("right"));
        _Player->disableBehavior(level::PLAYER_BEHAVIOR);
        _Player->setIgnoreGravity(true);
        _Player->setXVelocity(0);
        _Player->setYVelocity(0);
        _Player->setAnimation("Box");
    }
    for (const auto& label : menu::liveActorsOfType(SPEED_LABEL_TYPE)) label->alpha = 0;
    later(100, [](SceneEvents_48& self) {
        if (self._Player) self._Player->growTo(1.0, 1.0, 0.01, Easing::linear);
    });
    // From now on _event_Updating puts "Box" back whenever the hero shows another animation.
    _Completed = true;
    auto* world = _Player ? _Player->physicsWorld() : nullptr;
    // Without fixtures the hero's body can't collide with anything. This needs a body under normal
    // physics and a world to destroy the fixtures in.
    if (_Player && _Player->physicsMode == zorvane::models::NORMAL_PHYSICS && _Player->getBody() && world) {
        // The next fixture is taken before this one goes.
        for (b2Fixture* f = _Player->getBody()->GetFixtureList(); f;) {
            b2Fixture* next = f->GetNext();
            world->destroyFixture(f);
            f = next;
        }
    }
    for (const auto& button : menu::liveActorsOfType(PAUSE_BUTTON_TYPE)) button->fadeTo(0, 1.0, Easing::linear);
    // Waits out the 1.0 s fade, so the buttons move to the corner only once they are invisible.
    later(1000, [](SceneEvents_48&) {
        for (const auto& button : menu::liveActorsOfType(PAUSE_BUTTON_TYPE)) place(button, 0, 0);
    });
    if (auto piece = getActor(LAYER_ORDER_PIECE_ID)) piece->disableBehavior("LayerOrderBehavior");
    if (_Player) _Player->moveToTop();
}

// The row is picked by the hit's number, then _State goes up by one. The first hit finds _State 1,
// starts STATES[0] and leaves 2; the fifth runs destruction() and leaves 6. The move started here
// makes its delayed choices after the increment, so they see the new value.
void SceneEvents_48::_customEvent_ChangeState()
{
    const double state = _State;
    if (state >= 1 && state <= 4 && state == std::floor(state)) startState(STATES[static_cast<std::size_t>(state) - 1]);
    else if (state == 5) destruction();
    _State = _State + 1;
}

void SceneEvents_48::startState(const StateRow& row)
{
    _SecondsToNextHole = row.secondsToNextHole;
    _SecondsConfused = row.secondsConfused;
    if (_Player) {
        _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_NewSpeed", {});
        _Player->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value(row.movingAnimation));
    }
    switch (row.move) {
    case StateRow::Move::ChangeHole:
        // Set before the move starts, because its delayed step reads the flag to decide whether a
        // tail hole is chosen as well.
        _TailActive = true;
        _customEvent_ChangeHole();
        break;
    case StateRow::Move::BabyDevil: _customEvent_BabyDevilEvent(); break;
    case StateRow::Move::HoleJump: _customEvent_HoleJumpEvent(); break;
    }
    show(_Frame, row.frameAnimation);
    _customEvent_FrameScaling();
    // The animation is set first: _customEvent_GrowCircle then makes the circle visible again,
    // after hit() set its alpha to 0.
    show(_ColorCircle, row.circleAnimation);
    _customEvent_GrowCircle();
    const int background = row.background;
    // The background changes when the circle's 2.0 s growth ends, so the wash has spread before
    // the colour behind it changes.
    later(2000, [background](SceneEvents_48& self) {
        self._customEvent_FrameScaling();
        setColorBackground(background);
    });
    if (menu::musicOn()) {
        loopSoundOnChannel(getSound(row.music), menu::MUSIC_CHANNEL);
        setVolumeForChannel(BOSS_MUSIC_VOLUME, menu::MUSIC_CHANNEL);
    }
}

// No move is started here, and hit() has already ended the running one. Counted from this call,
// the creature turns to "Destroyed" at 500 ms, the end event starts at 1000 ms, the hole blood at
// 1200 ms, and the creature fades from 1900 to 2400 ms.
void SceneEvents_48::destruction()
{
    show(_ColorCircle, "Yellow");
    later(500, [](SceneEvents_48& self) {
        show(self._Boss, "Destroyed");
        menu::playEffectIfOn(DESTROYED_SOUND);
        self.later(1400, [](SceneEvents_48& s) {
            if (s._Boss) s._Boss->fadeTo(0, 0.5, Easing::linear);
        });
    });
    later(1000, [](SceneEvents_48& self) { self._customEvent_EndEvent(); });
    later(1200, [](SceneEvents_48& self) { self._customEvent_HoleBloodEvent(); });
    if (shows(_Tail, "Out") || shows(_Tail, "ComingOut")) show(_Tail, "PullingBack");
    if (_Tail) _Tail->fadeTo(0, 1.0, Easing::linear);
}

// Resets position, size, depth and alpha before growing, so a circle still growing from an earlier
// call starts afresh at the new centre. `percent` is the starting size and `grow` the final
// factor: 40 and 9 go from 40 percent to nine times.
void SceneEvents_48::growCircleAt(double x, double y, double percent, double grow, double seconds)
{
    if (!_ColorCircle) return;
    _ColorCircle->setXCenter(x);
    _ColorCircle->setYCenter(y);
    ScaleUtils::scale("size", percent, *_ColorCircle);
    _ColorCircle->moveToBottom();
    _ColorCircle->alpha = 1;
    _ColorCircle->growTo(grow, grow, seconds, Easing::linear);
}

void SceneEvents_48::_customEvent_GrowCircle()
{
    if (_Boss) growCircleAt(_Boss->getXCenter(), _Boss->getYCenter(), 40, 9, 2.0);
}

void SceneEvents_48::_customEvent_GrowCircleEnd()
{
    if (_Player) growCircleAt(_Player->getXCenter(), _Player->getYCenter(), 40, 9, 2.0);
}

void SceneEvents_48::_customEvent_GrowCircle2()
{
    if (!_ColorCircle) return;
    if (const Colour* now = colourOf(_ColorCircle->getAnimation())) {
        // Steps to the next colour and wraps round: from the last entry, index + 1 modulo the size
        // gives 0.
        const Colour& next = COLOUR_WHEEL[(static_cast<std::size_t>(now - COLOUR_WHEEL.data()) + 1) % COLOUR_WHEEL.size()];
        _ColorCircle->setAnimation(std::string(next.animation));
        const int background = next.background;
        later(1000, [background](SceneEvents_48& self) {
            // A hit sets a black background that must last until the new state. A circle started
            // 100 ms before a hit gets here 900 ms after it, when _HIT has already cleared and
            // only _HIT2 still blocks the change.
            if (!self._HIT && !self._HIT2) setColorBackground(background);
        });
    }
    if (_CurrentHole) growCircleAt(_CurrentHole->getXCenter(), _CurrentHole->getYCenter(), 0, 9, 1.0);
}

} // namespace scripts
