// The creature's two other moves. The baby devil release: it comes up out of an upper hole,
// releases a baby devil and dives again. The hole jump: it leaps from one row's hole to the other
// row's hole of the same column, a stretched collider covering its drawn body. Both begin with the
// hole cycle's pull-back opening and dive and end in a hole change.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/bosses/final/SceneEvents_48.h"

#include "zorvane/models/Actor.h"

namespace scripts {

using namespace finalboss;

namespace {

constexpr int TAKE_OFF_SOUND = 651;
// Both moves schedule two timers with this delay, the dive and the step that picks the next hole,
// so the choice comes as the dive starts and the wait for the next hole is counted from there.
constexpr int DIVE_MS = 700;


// True while the boss shows one of the three leap animations of the given direction; the middle
// one is shared by both. leapStep uses it to tell whether the leap is still on.
bool leaping(const ActorRef& boss, bool fromTop)
{
    return shows(boss, "HoleJump_Middle") ||
           (fromTop ? shows(boss, "HoleJumpFromTop_Part1") || shows(boss, "HoleJumpFromTop_Part2")
                    : shows(boss, "HoleJumpFromBottom_Part1") || shows(boss, "HoleJumpFromBottom_Part2"));
}

} // namespace

void SceneEvents_48::_customEvent_BabyDevilEvent()
{
    if (_HIT) return;
    // The chain number is taken once and handed to every later step, so they all belong to this
    // run of the move even if chain changes in the meantime.
    const int gen = chain;
    pullBackOpening(Mover::BabyDevil, gen);
    chainLater(DIVE_MS, gen, [](SceneEvents_48& self) { self.dive(); });
    chainLater(DIVE_MS, gen, [gen](SceneEvents_48& self) {
        if (self._HIT) return;
        const int n = randomInt(1, 3);
        self._RandomNumber = n;
        // Draws 1 to 3 are the upper row, the table's first three entries. A draw of 2 reads
        // HOLES[1] and puts the boss at (387, 380): x from the table, y from the constant instead
        // of the row's 420.
        const Hole& at = HOLES[static_cast<std::size_t>(n - 1)];
        self._NextHole = self.hole(n);
        place(self._Boss, at.bossX, BABY_DEVIL_BOSS_Y);
        // The waits add up through the nesting. With 1.3 seconds to the next hole, the release
        // comes 700 + 1300 + 300 + 1000 = 3300 ms after the event.
        self.chainLater(wholeMs(self._SecondsToNextHole), gen, [gen](SceneEvents_48& s) {
            if (s._HIT) return;
            holeTo(s._NextHole, "Transition");
            s.chainLater(300, gen, [gen](SceneEvents_48& t) {
                t._CurrentHole = t._NextHole;
                holeTo(t._CurrentHole, "Red");
                t.chainLater(1000, gen, [gen](SceneEvents_48& u) { u.babyDevilRelease(gen); });
            });
        });
    });
}

// Plays the coming out and times the rest from its start: collider on at 100 ms, devil at 2200 ms,
// hole change at 3400 ms.
void SceneEvents_48::babyDevilRelease(int gen)
{
    holeTo(_NextHole, "Normal", false);
    holeTo(_CurrentHole, "Normal", false);
    show(_Boss, "BabyComingOut");
    show(_BossCollision, "NoCollision");
    // The collider is placed while still switched off; the step at 100 ms turns it on and lowers
    // it from boss y + 17 to boss y + 44.
    if (_Boss) place(_BossCollision, _Boss->getX() + 60, _Boss->getY() + 17);
    chainLater(100, gen, [](SceneEvents_48& self) {
        // If another animation has replaced the coming out by now, the collider must stay off.
        if (!shows(self._Boss, "BabyComingOut")) return;
        show(self._BossCollision, "Collision");
        if (self._BossCollision) self._BossCollision->setY(self._Boss->getY() + 44);
    });
    chainLater(2200, gen, [](SceneEvents_48& self) {
        if (!self._Boss) return;
        if (auto devil = menu::createOnLayerOf(BABY_DEVIL_TYPE, *self._Boss, self._Boss->getX() + 40, self._Boss->getY() + 68))
            devil->moveToTop();
    });
    chainLater(3400, gen, [](SceneEvents_48& self) {
        if (self._HIT) return;
        show(self._BossCollision, "NoCollision");
        show(self._Boss, "Invisible");
        holeTo(self._CurrentHole, "Transition2");
        // The hole is copied because the hole change below may point _CurrentHole elsewhere before
        // the 300 ms are over; the closing must reach the hole just left.
        ActorRef swallowing = self._CurrentHole;
        self.later(300, [swallowing](SceneEvents_48&) { holeTo(swallowing, "Normal"); });
        self._PullBack = false;
        self._customEvent_ChangeHole();
    });
}

void SceneEvents_48::_customEvent_HoleJumpEvent()
{
    if (_HIT) return;
    const int gen = chain;
    pullBackOpening(Mover::HoleJump, gen);
    chainLater(DIVE_MS, gen, [](SceneEvents_48& self) { self.dive(); });
    chainLater(DIVE_MS, gen, [gen](SceneEvents_48& self) { self.columnChoice(gen); });
}

// Draws a column and lets the leap start in the player's row. With a draw of 2 and the player at y
// 500, which is less than 588, the boss goes to x 402, enters by hole 2 and leaves by hole 5.
// Without a player the leap starts from the bottom.
void SceneEvents_48::columnChoice(int gen)
{
    if (_HIT) return;
    const int n = randomInt(1, 3);
    _RandomNumber = n;
    const LeapColumn& column = LEAP_COLUMNS[static_cast<std::size_t>(n - 1)];
    if (_Boss) _Boss->setX(column.bossX);
    _HoleJumpFromTop = _Player && _Player->getY() < UPPER_ROW_BELOW_Y;
    _NextHole = hole(_HoleJumpFromTop ? column.upperHole : column.lowerHole);
    _ExitHole = hole(_HoleJumpFromTop ? column.lowerHole : column.upperHole);
    if (_Boss) _Boss->setY(LEAP_BOSS_Y);
    chainLater(wholeMs(_SecondsToNextHole), gen, [gen](SceneEvents_48& self) { self.takeOffFlash(gen); });
}

// The three timers all count from the start of the flash, so the sound plays 500 ms before the
// take-off.
void SceneEvents_48::takeOffFlash(int gen)
{
    if (_HIT) return;
    holeTo(_NextHole, "Transition_Yellow");
    chainLater(300, gen, [](SceneEvents_48& self) {
        self._CurrentHole = self._NextHole;
        holeTo(self._CurrentHole, "Yellow");
    });
    chainLater(800, gen, [](SceneEvents_48&) { menu::playEffectIfOn(TAKE_OFF_SOUND); });
    chainLater(1300, gen, [gen](SceneEvents_48& self) { self.takeOff(gen); });
}

void SceneEvents_48::takeOff(int gen)
{
    _PullBack = false;
    holeTo(_NextHole, "Normal", false);
    holeTo(_CurrentHole, "Normal", false);
    _customEvent_GrowCircle2();
    _HoleJumping = true;
    const bool fromTop = _HoleJumpFromTop;
    show(_Boss, fromTop ? "HoleJumpFromTop_Part1" : "HoleJumpFromBottom_Part1");
    // Either length ends after the last collider row at 2100 ms, so the table has run out when the
    // landing comes.
    _SecondsToEnd = fromTop ? 2.5 : 2.3;
    const double x = _RandomNumber == 1 ? LEAP_COLUMNS[0].bossX : _RandomNumber == 2 ? LEAP_COLUMNS[1].bossX : LEAP_COLUMNS[2].bossX;
    place(_Boss, x, LEAP_BOSS_Y);
    // The rows are captured by reference, which works because the table has static storage and
    // outlives the timers.
    for (const LeapRow& row : LEAP_COLLIDER) chainLater(row.atMs, gen, [&row](SceneEvents_48& self) { self.leapStep(row); });
    chainLater(1200, gen, [](SceneEvents_48& self) { show(self._Boss, "HoleJump_Middle"); });
    chainLater(1500, gen, [fromTop](SceneEvents_48& self) {
        show(self._Boss, fromTop ? "HoleJumpFromTop_Part2" : "HoleJumpFromBottom_Part2");
    });
    // The landing's first action ends the leap even for a chain a hit has overtaken, so the
    // creature is not kept on top of its layer for ever.
    later(wholeMs(_SecondsToEnd), [gen](SceneEvents_48& self) {
        self._HoleJumping = false;
        if (self.chain == gen) self.landing(gen);
    });
}

// Applies one table row for the current direction, its actions in listed order. Heights are
// relative to the boss: at y 391, the first downward row switches the collider on at 391 + 84 =
// 475.
void SceneEvents_48::leapStep(const LeapRow& row)
{
    const bool fromTop = _HoleJumpFromTop;
    // A leap cut short by another animation leaves its remaining rows without effect, so they
    // cannot switch the collider on again.
    if (!_Boss || !leaping(_Boss, fromTop)) return;
    for (const LeapAction& action : fromTop ? row.down : row.up) {
        switch (action.op) {
        case LeapOp::None: break;
        case LeapOp::On:
            show(_BossHoleJumpCollision, "Collision");
            place(_BossHoleJumpCollision, _Boss->getX() + LEAP_COLLIDER_DX, _Boss->getY() + action.value);
            break;
        case LeapOp::Y:
            if (_BossHoleJumpCollision) _BossHoleJumpCollision->setY(_Boss->getY() + action.value);
            break;
        case LeapOp::Scale: stretch(_BossHoleJumpCollision, action.value); break;
        case LeapOp::Off: show(_BossHoleJumpCollision, "NoCollision"); break;
        }
    }
}

void SceneEvents_48::landing(int)
{
    if (_HIT) return;
    show(_BossHoleJumpCollision, "NoCollision");
    // The On action sets no scale, so a stretch left over from skipped rows would carry into the
    // next leap without this reset.
    stretch(_BossHoleJumpCollision, 1.0);
    show(_Boss, "Invisible");
    holeTo(_ExitHole, "Transition2_Yellow");
    // Copied for the same reason as in babyDevilRelease: the closing must not follow a member that
    // the next cycle may change.
    ActorRef swallowing = _ExitHole;
    later(300, [swallowing](SceneEvents_48&) { holeTo(swallowing, "Normal"); });
    _PullBack = false;
    _customEvent_ChangeHole();
}

} // namespace scripts
