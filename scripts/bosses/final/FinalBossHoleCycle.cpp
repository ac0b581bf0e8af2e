// The creature's basic move: it pulls back into its hole, stays hidden while the next hole is
// chosen, the next hole opens and glows red, it comes out baring its teeth, stays confused a
// moment and then the next move is chosen. From the first state change a tail comes out of a
// hole in the other row with it. The pull-back opening and the dive are shared with the baby
// devil release and the hole jump.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/bosses/final/SceneEvents_48.h"

#include "zorvane/models/Actor.h"

namespace scripts {

using namespace finalboss;

namespace {

constexpr int PULL_BACK_SOUND = 647;


} // namespace

// Queues its steps under the caller's `gen`, so a hit that advances `chain` ends them together
// with the move. `mover` changes only the start delay, the sound and the last tail frame at which
// the collider is switched off.
void SceneEvents_48::pullBackOpening(Mover mover, int gen)
{
    if (_PullBack && !shows(_Boss, "PullingBack")) show(_Boss, "PullingBack");
    // The longer wait gives the pull-back time to play before the dive. When _PullBack is false no
    // pull-back is shown, so 0.1 s is enough.
    if (mover == Mover::ChangeHole) _TimeToStart = _PullBack ? 0.7 : 0.1;
    if (_Boss) place(_BossCollision, _Boss->getX() + 60, _Boss->getY() + 84);
    _FollowPlayer = false;
    setAlpha(_Pupils, 0);
    const int tailOffFrame = mover == Mover::BabyDevil ? 3 : 4;
    chainLater(100, gen, [gen, tailOffFrame](SceneEvents_48& self) {
        // Nothing to do when the tail never came out, is already going in or is hidden.
        if (!self._TailOut || shows(self._Tail, "PullingBack") || shows(self._Tail, "Invisible") || !self._Tail) return;
        show(self._Tail, "PullingBack");
        for (const TailStep& step : TAIL_PULL_BACK) {
            // Holds a reference to the table row, not a copy, so the table must outlive the
            // timers.
            self.chainLater(step.afterMs, gen, [&step](SceneEvents_48& s) {
                // The frame limit drops a step that comes late: once the animation has passed
                // maxFrame, the collider would land at an offset the tail has already left.
                if (shows(s._Tail, "PullingBack") && frameOf(s._Tail) <= step.maxFrame)
                    place(s._TailCollision, s._Tail->getX() + step.dx, s._Tail->getY() + step.dy);
            });
        }
        self.chainLater(TAIL_PULL_BACK_OFF_MS, gen, [tailOffFrame](SceneEvents_48& s) {
            if (shows(s._Tail, "PullingBack") && frameOf(s._Tail) <= tailOffFrame) show(s._TailCollision, "NoCollision");
        });
    });
    for (const FollowStep& step : PULL_BACK_FOLLOW) {
        // The sound rides on the step at 200 ms, so a PULL_BACK_FOLLOW table without a step at
        // that time would leave the hole change silent.
        const bool withSound = mover == Mover::ChangeHole && step.atMs == 200;
        chainLater(step.atMs, gen, [&step, withSound](SceneEvents_48& self) {
            if (shows(self._Boss, "PullingBack") && frameOf(self._Boss) <= step.maxFrame && self._BossCollision)
                self._BossCollision->setY(self._Boss->getY() + step.dy);
            if (withSound && shows(self._Boss, "PullingBack")) menu::playEffectIfOn(PULL_BACK_SOUND);
        });
    }
    chainLater(600, gen, [](SceneEvents_48& self) {
        if (!shows(self._Tail, "PullingBack")) return;
        show(self._Tail, "Invisible");
        holeTo(self._CurrentTailHole, "Transition2_Tail");
        // The hole is captured because surfacing() later gives _CurrentTailHole a new value.
        // `later` isn't tied to `gen`, so the hole returns to "Normal" even if a hit ends the move
        // in between.
        ActorRef tailHole = self._CurrentTailHole;
        self.later(400, [tailHole](SceneEvents_48&) { holeTo(tailHole, "Normal"); });
    });
}

// Steps 2 and 3 of the dive: a boss still pulling back goes under. True when it did.
bool SceneEvents_48::dive()
{
    if (!shows(_Boss, "PullingBack")) return false;
    show(_BossCollision, "NoCollision");
    show(_Boss, "Invisible");
    holeTo(_CurrentHole, "Transition2");
    // Kept for the same reason as the tail's hole: by the time another move runs, _CurrentHole may
    // be a different one.
    ActorRef swallowing = _CurrentHole;
    later(300, [swallowing](SceneEvents_48&) { holeTo(swallowing, "Normal"); });
    return true;
}

void SceneEvents_48::_customEvent_ChangeHole()
{
    if (_HIT) return;
    // The chain number is taken once and handed to each later step; hit() raises `chain`, which
    // makes this copy stale.
    const int gen = chain;
    pullBackOpening(Mover::ChangeHole, gen);
    chainLater(wholeMs(_TimeToStart), gen, [gen](SceneEvents_48& self) {
        // If a pull-back was asked for, the creature must still be in it, or something else has
        // taken over its animation. Without one, the move goes on: dive() then does nothing and
        // the next hole is still chosen.
        if (!shows(self._Boss, "PullingBack") && self._PullBack) return;
        self.dive();
        // A killing contact sets _HIT without advancing `chain`, so the chain number alone
        // wouldn't stop the move here.
        if (self._HIT) return;
        self.nextHoleChoice();
        if (self._TailActive) self.tailHoleChoice();
        self.chainLater(wholeMs(self._SecondsToNextHole), gen, [gen](SceneEvents_48& s) { s.surfacing(gen); });
    });
}

// While _State is 1 the row follows the hero: upper when the hero's y is below the limit. After
// that the rows alternate. The draw of 1 to 3 picks a hole number from the row's table, and that
// number less one indexes HOLES.
void SceneEvents_48::nextHoleChoice()
{
    const int n = randomInt(1, 3);
    _RandomNumber = n;
    const bool upper = _State == 1 ? (_Player && _Player->getY() < UPPER_ROW_BELOW_Y) : !_PreviousHolePosUP;
    _PreviousHolePosUP = upper;
    const int number = (upper ? UPPER_DRAW_HOLES : LOWER_DRAW_HOLES)[static_cast<std::size_t>(n - 1)];
    _NextHole = hole(number);
    const Hole& at = HOLES[static_cast<std::size_t>(number - 1)];
    place(_Boss, at.bossX, at.bossY);
}

// Must run after nextHoleChoice, since it reads _NextHole and the row just stored in
// _PreviousHolePosUP. A _NextHole that matches no hole gives 0, and the tail keeps its place.
void SceneEvents_48::tailHoleChoice()
{
    const int bossHole = holeNumber(_NextHole);
    if (bossHole == 0) return;
    const TailDraw& draw = TAIL_DRAWS[static_cast<std::size_t>(bossHole - 1)];
    int m = draw.low == draw.high ? draw.low : randomInt(draw.low, draw.high);
    // Lets a range skip the middle hole: with low 1 and high 2, the draw gives hole 1 or 3 of the
    // row, never 2.
    if (draw.twoIsThree && m == 2) m = 3;
    _RandomNumber = m;
    // The tail takes the row the creature didn't: with the creature in the upper row, m = 2 gives
    // hole 5; in the lower row it gives hole 2.
    const int number = (_PreviousHolePosUP ? 3 : 0) + m;
    _NextTailHole = hole(number);
    const Hole& at = HOLES[static_cast<std::size_t>(number - 1)];
    place(_Tail, at.tailX, at.tailY);
}

// The creature's hole opens at 0 ms and turns red at 300 ms; the tail's follows 100 ms behind at
// both steps. At 1300 ms emergence() begins, so the hero sees the red hole for a second
// beforehand.
void SceneEvents_48::surfacing(int gen)
{
    if (_HIT) return;
    holeTo(_NextHole, "Transition");
    chainLater(100, gen, [](SceneEvents_48& self) {
        if (self._TailActive) holeTo(self._NextTailHole, "Transition_Tail");
    });
    chainLater(300, gen, [](SceneEvents_48& self) {
        // The new hole becomes current before the creature appears, because both the colour circle
        // in emergence() and the next dive() use _CurrentHole.
        self._CurrentHole = self._NextHole;
        holeTo(self._CurrentHole, "Red");
    });
    chainLater(400, gen, [](SceneEvents_48& self) {
        if (!self._TailActive) return;
        self._CurrentTailHole = self._NextTailHole;
        holeTo(self._CurrentTailHole, "Red_Tail");
    });
    chainLater(1300, gen, [gen](SceneEvents_48& self) { self.emergence(gen); });
}

void SceneEvents_48::emergence(int gen)
{
    _PullBack = true;
    holeTo(_NextHole, "Normal", false);
    show(_Boss, "ComingOutTeeth");
    _customEvent_GrowCircle2();
    // The collider stays off until the second step of EMERGENCE_FIRST, so the first frames of
    // coming out can neither be hit nor kill.
    show(_BossCollision, "NoCollision");
    if (_Boss) place(_BossCollision, _Boss->getX() + 60, _Boss->getY() + 17);
    _customEvent_ShortGrowl();
    for (std::size_t i = 0; i < EMERGENCE_FIRST.size(); ++i) {
        const int atMs = EMERGENCE_FIRST[i].first;
        const double dy = EMERGENCE_FIRST[i].second;
        chainLater(atMs, gen, [i, dy, gen](SceneEvents_48& self) {
            // Stands outside the animation test below, so the tail starts on the first step
            // whatever the creature shows.
            if (i == 0 && self._TailActive) self.tailEmergence(gen);
            if (shows(self._Boss, "ComingOutTeeth")) {
                if (i == 1) {
                    self._customEvent_ShortWhooshSound();
                    show(self._BossCollision, "Collision");
                }
                if (self._BossCollision) self._BossCollision->setY(self._Boss->getY() + dy);
            }
            if (i == EMERGENCE_FIRST.size() - 1) self._customEvent_FrameScaling();
        });
    }
    chainLater(600, gen, [gen](SceneEvents_48& self) { self.emergenceChain(gen, 0); });
}

// E + 600 ms on: each link moves the collider and starts the next while the boss still comes
// out; the last one leaves it confused.
void SceneEvents_48::emergenceChain(int gen, std::size_t index)
{
    if (!shows(_Boss, "ComingOutTeeth")) return;
    // With n entries in the table, "Confused" appears 600 + 100n ms after emergence() began. The
    // index equals the size only after the last offset has been used, so the read below stays in
    // range.
    if (index == EMERGENCE_CHAIN.size()) {
        show(_Boss, "Confused");
        chainLater(1000, gen, [gen](SceneEvents_48& self) { self.confusion(gen); });
        return;
    }
    if (_BossCollision) _BossCollision->setY(_Boss->getY() + EMERGENCE_CHAIN[index]);
    chainLater(100, gen, [gen, index](SceneEvents_48& self) { self.emergenceChain(gen, index + 1); });
}

void SceneEvents_48::tailEmergence(int gen)
{
    holeTo(_NextTailHole, "Normal", false);
    holeTo(_CurrentTailHole, "Normal", false);
    show(_Tail, "ComingOut");
    // Allows the next pullBackOpening to draw the tail back in; without it that step returns
    // early.
    _TailOut = true;
    if (_Tail) place(_TailCollision, _Tail->getX() + 52, _Tail->getY() + 5);
    show(_TailCollision, "NoCollision");
    for (std::size_t i = 0; i < TAIL_EMERGENCE.size(); ++i) {
        const TailOutStep& step = TAIL_EMERGENCE[i];
        chainLater(step.afterMs, gen, [&step, i](SceneEvents_48& self) {
            if (!shows(self._Tail, "ComingOut")) return;
            if (i == 0) show(self._TailCollision, "Collision");
            place(self._TailCollision, self._Tail->getX() + step.dx, self._Tail->getY() + step.dy);
        });
    }
    chainLater(TAIL_OUT_MS, gen, [](SceneEvents_48& self) {
        if (shows(self._Tail, "ComingOut")) show(self._Tail, "Out");
    });
}

void SceneEvents_48::confusion(int gen)
{
    if (!shows(_Boss, "Confused") || _HIT) return;
    show(_Boss, "Transition_A");
    _FollowPlayer = true;
    setAlpha(_Pupils, 1);
    chainLater(500, gen, [gen](SceneEvents_48& self) {
        // Tests _HIT again because a contact with the tail sets it without ending the chain.
        // Stopping here means that nextMove is never queued for this round.
        if (self._HIT) return;
        show(self._Boss, "Normal");
        self.chainLater(wholeMs(self._SecondsConfused), gen, [](SceneEvents_48& s) {
            if (shows(s._Boss, "Normal") && !s._HIT) s.nextMove();
        });
    });
}

// Below state 3 the creature can only change holes. In state 3 it is one in two between that and
// the baby devil, and from state 4 one in three with the hole jump added. _PullBack is set first,
// since each move may open with the pull-back.
void SceneEvents_48::nextMove()
{
    _PullBack = true;
    if (_State >= 4) {
        const int n = randomInt(1, 3);
        _RandomNumber = n;
        if (n == 1) _customEvent_BabyDevilEvent();
        else if (n == 2) _customEvent_HoleJumpEvent();
        else _customEvent_ChangeHole();
    } else if (_State >= 3) {
        const int n = randomInt(1, 2);
        _RandomNumber = n;
        if (n == 1) _customEvent_BabyDevilEvent();
        else _customEvent_ChangeHole();
    } else {
        _customEvent_ChangeHole();
    }
}

} // namespace scripts
