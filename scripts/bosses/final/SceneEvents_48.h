#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/bosses/final/FinalBossTables.h"
#include "scripts/frontend/MenuSupport.h"

#include "zorvane/lang/Value.h"

#include <array>
#include <memory>
#include <string>

namespace scripts {

// The final boss fight and the game's ending, the script of scene 48 ("Level_Boss_04"). A
// creature dives into and surfaces from six holes, with a tail, baby devils and leaps between the
// rows; five landings on it from above win, and a seventy-second ending through the seasons
// follows. Everything runs as chains of one-shot timers bound to no actor.
//
// Only one move chain runs at a time: every move (`ChangeHole`, `BabyDevilEvent`,
// `HoleJumpEvent`) belongs to the chain generation current when it began, and a hit starts a new
// generation, so a step of a move begun before the hit does nothing, and the move that
// `ChangeState` starts after the hit is the only one.
//
// A placed actor that the scene lacks is traced once at the start; every step that needs it
// skips it.
class SceneEvents_48 : public GameSceneScript {
public:
    using ActorRef = menu::ActorRef;
    using Value = zorvane::lang::Value;

    SceneEvents_48(int placeholder, const Value& engine);

    // The cast.
    ActorRef _Boss, _Player, _Tail, _Pupils, _BossCollision, _TailCollision, _BossHoleJumpCollision;
    ActorRef _Hole01, _Hole02, _Hole03, _Hole04, _Hole05, _Hole06;
    ActorRef _CurrentHole, _NextHole, _CurrentTailHole, _NextTailHole, _ExitHole;
    ActorRef _ColorCircle, _Frame, _Cover, _FrostedFrame, _Boss04Background;
    ActorRef _HoleBlood01, _HoleBlood02, _HoleBlood03, _HoleBlood04, _HoleBlood05, _HoleBlood06;
    ActorRef _FlyingPlayer, _ColorCircleA, _ColorCircleB, _Spotlight, _TheEndText;

    // Fight state and timing (seconds where timed).
    double _State = 1;
    bool _HIT = false;
    bool _HIT2 = false;
    bool _PullBack = true;
    double _TimeToStart = 0.7;
    double _SecondsToNextHole = 2.0;
    double _SecondsToNextHole2 = 1.0;
    double _SecondsConfused = 1.5;
    double _SecondsToEnd = 0;
    double _RandomNumber = 0;
    bool _TailActive = false;
    bool _TailOut = false;
    bool _PreviousHolePosUP = false;
    bool _HoleJumpFromTop = false;
    bool _HoleJumping = false;
    bool _Completed = false;

    // Eye-following (pixels, radians and degrees).
    bool _FollowPlayer = false;
    double _EyeMaxTravel = 13;
    double _EyeHomeX = 0, _EyeHomeY = 0;
    double _LastKnownPlayerX = 0, LastKnownPlayerY = 0;
    double _Angle = 0, _AngleInDegrees = 0;
    double _DeltaX = 0, _DeltaY = 0;

    // Screen effects and the ending (scales in percent).
    double _FrameScaleWidth = 0, _FrameScaleHeight = 0;
    bool _FrostedFrameActive = false;
    double _FrostedFrameWidthPercentage = 0, _FrostedFrameHeightPercentage = 0;
    bool _Boss04BackgroundActive = false;
    bool _EndStarted = false;
    bool _FadeOutVignette = false;
    double _VignetteOpacity = 75;
    double _SpotlightScaledWidth = 0, _SpotlightScaledHeight = 0;
    double _ButterflyNumber = 0;
    Value _ButterflyType;
    double _ButterflyXpos = 0, _ButterflyYpos = 0;
    bool _ButterflyStartRight = false;
    double _XofCover = 0, _YofCoverInCenter = 0, _CoinsCollected = 0;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_Drawing(const Value& g, double x, double y);
    void _event_BossCollisionPlayer(const Value& collision);
    void _event_TailCollisionPlayer(const Value& collision);
    void _event_HoleJumpCollisionPlayer(const Value& collision);

    void _customEvent_FrameScaling();
    void _customEvent_ShortWhooshSound();
    void _customEvent_ShortGrowl();
    void _customEvent_ChangeState();
    void _customEvent_GrowCircle();
    void _customEvent_GrowCircle2();
    void _customEvent_GrowCircleEnd();
    void _customEvent_ChangeHole();
    void _customEvent_BabyDevilEvent();
    void _customEvent_HoleJumpEvent();
    void _customEvent_HoleBloodEvent();
    void _customEvent_LevelCompleted();
    void _customEvent_EndEvent();
    void _customEvent_SpringSpawn();
    void _customEvent_WinterSpawn();
    void _customEvent_FallSpawn();
    void _customEvent_SummerSpawn();
    void _customEvent_CreateButterfly();

    static void registerClass();

    // The generation of the running move chain; a hit raises it. For tests.
    int chainGeneration() const { return chain; }

private:
    enum class Mover { ChangeHole, BabyDevil, HoleJump };

    std::shared_ptr<SceneEvents_48> me();
    // A task `ms` from now, bound to no actor, run while this script exists.
    template <class F>
    void later(double ms, F step)
    {
        std::weak_ptr<SceneEvents_48> weak = me();
        menu::after(ms, nullptr, [weak, step] {
            if (auto self = weak.lock()) step(*self);
        });
    }
    // A step of the move chain of generation `gen`: it does nothing once a hit has begun another.
    template <class F>
    void chainLater(double ms, int gen, F step)
    {
        later(ms, [gen, step](SceneEvents_48& self) {
            if (self.chain == gen) step(self);
        });
    }

    // Set-up and intro.
    void findCast();
    void setUpScenery();
    void bossEntrance();
    void eyeFollowing();
    void depthBesideHero(const ActorRef& actor, bool above);

    // Hits.
    bool playerContact(const Value& collision, ActorRef& other) const;
    void hit();
    void lastHit();
    void killContact(const Value& collision);
    void destruction();
    void startState(const finalboss::StateRow& row);
    void growCircleAt(double x, double y, double percent, double grow, double seconds);

    // The hole cycle.
    void pullBackOpening(Mover mover, int gen);
    bool dive();
    void nextHoleChoice();
    void tailHoleChoice();
    void surfacing(int gen);
    void emergence(int gen);
    void emergenceChain(int gen, std::size_t index);
    void tailEmergence(int gen);
    void confusion(int gen);
    void nextMove();
    void babyDevilRelease(int gen);
    void columnChoice(int gen);
    void takeOffFlash(int gen);
    void takeOff(int gen);
    void leapStep(const finalboss::LeapRow& row);
    void landing(int gen);
    ActorRef& hole(int number);
    int holeNumber(const ActorRef& hole) const;

    // Defeat and ending.
    ActorRef& blood(int number);
    void endingSteps();
    void spotlightCloseIn();
    void worldSweep();
    void seasonStep(std::size_t season);
    void frostIn();
    void frostOut();
    void drift(double dx, double seconds);
    void spawn(const finalboss::Spawn& row);
    template <std::size_t N>
    void spawnAll(const std::array<finalboss::Spawn, N>& rows);
    void springButterflies();

    int chain = 0;
};

} // namespace scripts
