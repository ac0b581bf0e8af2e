#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace scripts::bosses {

using menu::ActorRef;

// The avalanche kinds: meteors in front, the two upper ice cannons, or all four by turns.
enum class Avalanche { Front, Side, Side2 };

// The floating eye of the second boss fight and its simpler bench variant, one core for both.
// The eye tracks the hero with its pupil, shows its mood on a separate mouth actor, patrols
// between two x positions and bobs up and down, opens the arena's four big spike holes in a
// cycle that depends on the fight's stage, and takes the hero's touches as hits: each hit but
// the last brings the next stage form and, 2300 ms later, an avalanche; the last one wins the
// fight. The variant (`simple`) wins at its third hit, has only the front avalanche, and lets
// the hero break a big spike by landing on it.
//
// Every timer of the eye is bound to the eye actor, so it ends unrun when the eye dies; the
// frame pulse's are bound to the screen frame and the hit-stop's to nothing (see menu::framePulse,
// level::hitStop).
// Actors the scene should hold (hero, mouth, frame, holes, cannons) may be missing: each use is
// traced and skipped.
class EyeBoss : public GameActorScript {
public:
    EyeBoss(const zorvane::behavior::ScriptActorPtr& actor, bool simple);

    // --- attributes, in declaration order ---
    ActorRef _Pupil;
    double _EyeHomeX = 0;
    double _EyeHomeY = 0;
    double _EyeMaxTravel = 17;
    double _Angle = 0;          // radians
    double _AngleInDegrees = 0;
    ActorRef _Player;
    double _DeltaX = 0;
    double _DeltaY = 0;
    bool _FollowPlayer = true;
    bool _Confused = false;
    ActorRef _Mouth;
    double _PositionAx = 0;     // the eye's left edge at the left patrol end
    double _PositionBx = 0;
    bool _Moving = false;
    double _Distance = 0;
    double _GoalX = 0;
    bool _NextPosLeft = true;
    double _NormalSpeed = 10;   // metres per second
    bool _GoalSet = false;
    bool _Pausing = false;
    double _PauseSeconds = 3;
    double _LastKnownPlayerX = 0;
    double LastKnownPlayerY = 0;
    double _GoalY = 0;
    bool _Floating = true;
    double _MiddleYPosition = 0;
    bool _FloatingUp = false;
    bool _YGoalSet = false;
    double _YDistance = 0;
    double _FloatSpeed = 3;     // metres per second
    ActorRef _BigSpikeHole1;
    ActorRef _BigSpikeHole2;
    ActorRef _BigSpikeHole3;
    ActorRef _BigSpikeHole4;
    double _BossStage = 1;
    ActorRef _NextSpikeHole;
    double _NextHole = 1;
    bool _ReadyForNewSpikeHole = false;
    ActorRef _CurrentSpikeHole;
    bool _BigSpikeKilled1 = false;
    bool _PlayerJustHitSpike = false;
    bool _NoSpikesActive = true;
    bool _AvalancheIsActive = false;
    ActorRef _Boss02Background;
    bool _EyeJustHit = false;
    double _Direction = 0;      // degrees of the latest smoke puff
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;
    double _MiddleXcenter = 0;
    double _MiddleYcenter = 0;
    double _FrameScaleWidth = 0;
    ActorRef _Frame;
    double _FrameScaleHeight = 0;
    double _MeteorLaunchPos = 1;
    double _MeteorLaunchX = 0;
    double _NumberOfMeteors = 0;
    bool _BStage2SpikeHoleStage = false;
    bool _BigSpikeKilled2 = false;
    ActorRef _NextSpikeHole2;
    bool _BigSpikeKilled3 = false;
    ActorRef _NextSpikeHole3;
    bool _SelfKilled = false;
    ActorRef _Spotlight;
    double _SpotlightScaledWidth = 0;
    double _SpotlightScaledHeight = 0;
    bool _AnimationInTransition = false;
    bool _FollowPlayer2 = true;
    bool _ShakeScreen = false;
    // The main eye's alone (the variant neither lists nor uses them).
    ActorRef _NewSnowball;
    double _SnowballSpeed = 5;
    std::string _ShotDirection = "right";
    bool _Hit = false;
    ActorRef _IceCanonUpLeft;
    ActorRef _IceCanonUpRight;
    ActorRef _IceCanonDownLeft;
    ActorRef _IceCanonDownRight;

    void init() override;

    // The step handler: pupil, moods, patrol, float, and the next spike-hole cycle when due.
    void _event_Updating(double elapsed);
    // The eye's own contacts: a group-0 actor touching it is a hit unless one has just landed.
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    // Contacts of group 0 with group 20, the big spikes.
    void _event_PlayerBigSpike(const zorvane::lang::Value& collision);
    // The hero's contacts (main eye): any touch of a spike hole kills him.
    void _event_ActorType(const zorvane::lang::Value& collision);

    void _customEvent_ActivateSpikeHole();
    void _customEvent_ActivateAvalanche() { avalanche(Avalanche::Front); }
    void _customEvent_ActivateSideAvalanche() { avalanche(Avalanche::Side); }
    void _customEvent_ActivateSideAvalanche2() { avalanche(Avalanche::Side2); }
    void _customEvent_FrameScaling();
    void _customEvent_GenerateSmoke();
    void _customEvent_Spotlight();

    // The stage at and past which a hit wins: 4, or 3 for the variant. A stage change is taken
    // from the stage current at its own time, so two quick hits may lift the stage past this;
    // such a hit still wins.
    double winningStage() const { return simple ? 3 : 4; }

protected:
    const bool simple;

private:
    // A timer bound to the eye; `step` runs only while this script is still there.
    void later(double ms, std::function<void(EyeBoss&)> step);
    void every(double ms, std::function<bool(EyeBoss&)> step);
    ActorRef eye() const { return ownActor(); }
    // The actor held by an attribute, or null (traced, naming the attribute) when it holds none.
    ActorRef needed(const ActorRef& held, const char* attribute) const;
    void setMouth(const std::string& animation);

    // Movement (EyeBossMovement.cpp).
    void followState(bool visible, bool invisible);
    void placePupil();
    void putPupil(double x, double y);
    void patrol(zorvane::models::Actor& a);
    void floatStep(zorvane::models::Actor& a);
    void moodLater(bool disappeared);
    bool spikeHoleDue() const;

    // Spike holes (EyeBossSpikeHoles.cpp).
    ActorRef hole(int number) const;
    ActorRef chooseSingleHole();
    void mainStageOne();
    void mainPairs();
    void mainStageFour();
    void simpleStageOne();
    void simplePairsOrThree();

    // Hits (EyeBossHits.cpp).
    void hit(const ActorRef& toucher);
    void stageChange();
    void win();
    void heroSettles(const ActorRef& hero);
    void spikeDebounce();
    void breakSpike(const ActorRef& spike);

    // Avalanches (EyeBossAvalanche.cpp).
    void avalanche(Avalanche kind);
    void dropMeteor();
    void fireCannon(Avalanche kind);
    void closeAvalanche(Avalanche kind);
    void avalancheEnd(Avalanche kind);
    void stageMusic();

    // Where the step put the pupil last and its offset from the eye's centre then: a pupil left
    // where it was moves with the eye rather than staying behind in the air.
    double pupilPutX = 0, pupilPutY = 0;
    double pupilOffsetX = 0, pupilOffsetY = 0;
};

// The attribute fields as one class lists them: the variant's seventy, then the main eye's
// eight when `withMainOnly`.
template <class T>
void registerEyeBossFields(zorvane::lang::ClassBuilder<T>& b, bool withMainOnly)
{
    b ZV_FIELD(T, _Pupil) ZV_FIELD(T, _EyeHomeX) ZV_FIELD(T, _EyeHomeY) ZV_FIELD(T, _EyeMaxTravel) ZV_FIELD(T, _Angle)
        ZV_FIELD(T, _AngleInDegrees) ZV_FIELD(T, _Player) ZV_FIELD(T, _DeltaX) ZV_FIELD(T, _DeltaY) ZV_FIELD(T, _FollowPlayer)
            ZV_FIELD(T, _Confused) ZV_FIELD(T, _Mouth) ZV_FIELD(T, _PositionAx) ZV_FIELD(T, _PositionBx) ZV_FIELD(T, _Moving)
                ZV_FIELD(T, _Distance) ZV_FIELD(T, _GoalX) ZV_FIELD(T, _NextPosLeft) ZV_FIELD(T, _NormalSpeed)
                    ZV_FIELD(T, _GoalSet) ZV_FIELD(T, _Pausing) ZV_FIELD(T, _PauseSeconds) ZV_FIELD(T, _LastKnownPlayerX)
                        ZV_FIELD(T, LastKnownPlayerY) ZV_FIELD(T, _GoalY) ZV_FIELD(T, _Floating) ZV_FIELD(T, _MiddleYPosition)
                            ZV_FIELD(T, _FloatingUp) ZV_FIELD(T, _YGoalSet) ZV_FIELD(T, _YDistance) ZV_FIELD(T, _FloatSpeed);
    b ZV_FIELD(T, _BigSpikeHole1) ZV_FIELD(T, _BigSpikeHole2) ZV_FIELD(T, _BigSpikeHole3) ZV_FIELD(T, _BigSpikeHole4)
        ZV_FIELD(T, _BossStage) ZV_FIELD(T, _NextSpikeHole) ZV_FIELD(T, _NextHole) ZV_FIELD(T, _ReadyForNewSpikeHole)
            ZV_FIELD(T, _CurrentSpikeHole) ZV_FIELD(T, _BigSpikeKilled1) ZV_FIELD(T, _PlayerJustHitSpike)
                ZV_FIELD(T, _NoSpikesActive) ZV_FIELD(T, _AvalancheIsActive) ZV_FIELD(T, _Boss02Background)
                    ZV_FIELD(T, _EyeJustHit) ZV_FIELD(T, _Direction) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed)
                        ZV_FIELD(T, _MaximumSpeed) ZV_FIELD(T, _MiddleXcenter) ZV_FIELD(T, _MiddleYcenter)
                            ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleHeight);
    b ZV_FIELD(T, _MeteorLaunchPos) ZV_FIELD(T, _MeteorLaunchX) ZV_FIELD(T, _NumberOfMeteors)
        ZV_FIELD(T, _BStage2SpikeHoleStage) ZV_FIELD(T, _BigSpikeKilled2) ZV_FIELD(T, _NextSpikeHole2)
            ZV_FIELD(T, _BigSpikeKilled3) ZV_FIELD(T, _NextSpikeHole3) ZV_FIELD(T, _SelfKilled) ZV_FIELD(T, _Spotlight)
                ZV_FIELD(T, _SpotlightScaledWidth) ZV_FIELD(T, _SpotlightScaledHeight)
                    ZV_FIELD(T, _AnimationInTransition) ZV_FIELD(T, _FollowPlayer2) ZV_FIELD(T, _ShakeScreen);
    if (withMainOnly) {
        b ZV_FIELD(T, _NewSnowball) ZV_FIELD(T, _SnowballSpeed) ZV_FIELD(T, _ShotDirection) ZV_FIELD(T, _Hit)
            ZV_FIELD(T, _IceCanonUpLeft) ZV_FIELD(T, _IceCanonUpRight) ZV_FIELD(T, _IceCanonDownLeft)
                ZV_FIELD(T, _IceCanonDownRight);
    }
}

} // namespace scripts::bosses
