#pragma once

#include "scripts/level/LevelSupport.h"
#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <string>

namespace scripts {

// The hero. He walks by himself at `_Speed` in `_Direction`, turns at walls, falls when the
// ground under him goes, lands with a squash and a 100 ms stun, smashes breakables by falling
// on them, dies on hazards or below the scene, and ends the level at the exit hole. Every other
// behaviour reaches him by the name "PlayerBehavior": it reads and writes the attributes below
// and says the custom events. Every timed task is bound to the hero, so it ends with him.
//
// The engine runs his collision handler for a step's contacts before his per-step handler.
class Design_4_4_PlayerBehavior : public GameActorScript {
public:
    Design_4_4_PlayerBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _Moving = false;
    bool _OnGround = false;
    bool _HitGround = false;
    std::string _Direction = "right";
    double _Speed = 8;
    bool _InGoal = false;
    std::string _MovingAnimation;
    bool _Killed = false;
    bool _CanCreateSmoke = true;
    menu::ActorRef _NewSmokeActor;
    bool _Smashing = false;
    menu::ActorRef _PlayerLines;
    zorvane::lang::ListPtr _SmokeActorList;
    double _Direction2 = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;
    bool _Broken = false;
    bool _Stunned = false;
    double _FrameScaleWidth = 0;
    menu::ActorRef _Frame;
    double _FrameScaleHeight = 0;
    bool _InTransition = false;
    menu::ActorRef _Cover;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _CanBreakBreakable = true;
    bool _ReadyToSmash = true;
    bool _StageFinished = false;
    zorvane::lang::ListPtr _CurrentlySteppingOn;
    bool _Slide = true;
    std::string _FallingAnimation;
    bool _GettingCoin = false;
    bool _Falling = false;
    double _CurrentSpeedStage = 0;
    bool _HitIceWall = false;
    bool _CheckingIfBox = false;
    bool _HittingIceBlock = false;
    bool _InPushHole = false;
    bool _ReadyForPushHole = true;
    bool _WalkSoundPlaying = false;
    zorvane::lang::Value _WalkSound;
    double _RandomNumber = 0;
    bool _TurnSoundActive = false;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_SelfAny(const zorvane::lang::Value& collision);

    void _customEvent_NewSpeed();
    void _customEvent_FrameScaling();
    void _customEvent_KilledByMovSpike();
    void _customEvent_SelfBreak();
    void _customEvent_CoverTransition();
    void _customEvent_SmashMovSpike();
    void _customEvent_SmashingEvent();
    void _customEvent_PushHoleEvent();
    void _customEvent_TeleportEvent();
    void _customEvent_CreateSmoke();
    void _customEvent_GroundPushCheck();
    void _customEvent_WalkingAudioCheck();
    void _customEvent_WalkSoundChoice();
    void _customEvent_TurnSound();

    static void registerClass();

private:
    menu::ActorRef hero() const;
    std::shared_ptr<Design_4_4_PlayerBehavior> me();
    // A task `ms` from now, bound to the hero, that runs only while this behaviour exists.
    template <class F>
    void later(double ms, F step)
    {
        std::weak_ptr<Design_4_4_PlayerBehavior> weak = me();
        menu::after(ms, actor.lock(), [weak, step] {
            if (auto self = weak.lock()) step(*self);
        });
    }
    double facing() const { return _Direction == "right" ? 1.0 : -1.0; }

    // Per-step parts (walking, falling and landing).
    void groundStep(zorvane::models::Actor& a);
    void speedLines(zorvane::models::Actor& a, double vy);
    void walkStep(zorvane::models::Actor& a, double vy);
    void smokeTrail(zorvane::models::Actor& a);
    void landing(zorvane::models::Actor& a);
    void dustPuff(zorvane::models::Actor& a);
    void refreshGround();

    // Collision parts.
    void groundContact(zorvane::models::Actor& a, const zorvane::models::actor::Collision& c);
    bool smashBreakable(zorvane::models::Actor& a, const menu::ActorRef& other);
    bool landOnIce(zorvane::models::Actor& a, const menu::ActorRef& other);
    void wallContact(zorvane::models::Actor& a, const zorvane::models::actor::Collision& c, const menu::ActorRef& other);
    void reachGoal(zorvane::models::Actor& a, const menu::ActorRef& goal);
    // The squash of a landing or smash and the grow-back 200 ms later.
    void squash(zorvane::models::Actor& a, double seconds, double backSeconds, double backDelay);
    void smashEnd(double ms, bool restoreStep);

    // Death.
    void contactDeath(zorvane::models::Actor& a, const menu::ActorRef& killer);
    void fallDeath();
    void fadeOut(zorvane::models::Actor& a);
    void coverDown(double above, bool withSound);
    void reloadLater(double ms);

    // Ground blocks.
    bool heldBySpike(const menu::ActorRef& block) const;
    void raiseSteppedBlocks();

    void hide(zorvane::models::Actor& a, bool delayedGroup);
    void comeOut(zorvane::models::Actor& a, bool stopWalking);
    void setFixtureGroups(zorvane::models::Actor& a, int group);
};

} // namespace scripts
