/*
 * Sets the hero up and drives his speed stages. init creates his helper actor and lists, starts
 * the timers, restores the stage after a checkpoint and only then attaches the step and collision
 * handlers. _customEvent_NewSpeed moves him up one stage at a time and animates the frame, the
 * label and himself. Delayed steps go through later or a weak pointer, so they do nothing once
 * this behaviour is gone.
 */
#include "scripts/hero/Design_4_4_PlayerBehavior.h"

#include "scripts/level/BandPulse.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Sound.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int LINES_TYPE = 39;
constexpr int FIRST_FOOTSTEP = 523;

// The speed of each stage once it is reached, and what the frame and the label show.
struct SpeedStage {
    double speed;
    const char* frame; // null: the frame keeps its animation
    const char* label; // null: the label keeps its animation
    // The factor the label shrinks to after its pop to 1.5; it is finally written as a percentage,
    // so 1.2 becomes 120.
    double labelSettle;
};
// Indexed by the stage being left: going from stage 2 to 3 reads entry 2, which gives speed 16,
// frame "Moving" and label "2". Only entry 0 may have a null label, because the later stages pass
// theirs to setAnimation without a check.
constexpr SpeedStage STAGES[] = {
    {10, "Yellow", nullptr, 1.0}, {12, "Orange", "15", 1.0}, {16, "Moving", "2", 1.0}, {20, nullptr, "25", 1.2}};

// The running speed and animation a checkpoint restart gives back for a stage; stage 4 runs
// as fast as its own speed-up made him.
struct RestoredStage {
    double speed;
    const char* animation;
};
// Indexed by stage - 1. The speeds have to agree with STAGES, or a restart would run at a
// different speed from the one he had reached.
constexpr RestoredStage RESTORED[] = {{10, "Running"}, {12, "Running_2"}, {16, "Running_3"}, {20, "Running_3"}};

} // namespace

Design_4_4_PlayerBehavior::Design_4_4_PlayerBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                     const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    const char* names[][2] = {
        {"Moving", "_Moving"}, {"OnGround?", "_OnGround"}, {"HitGround", "_HitGround"}, {"Direction", "_Direction"},
        {"Speed", "_Speed"}, {"InGoal", "_InGoal"}, {"MovingAnimation", "_MovingAnimation"}, {"Killed", "_Killed"},
        {"CanCreateSmoke?", "_CanCreateSmoke"}, {"NewSmokeActor", "_NewSmokeActor"}, {"Smashing", "_Smashing"},
        {"PlayerLines", "_PlayerLines"}, {"SmokeActorList", "_SmokeActorList"}, {"Direction 2", "_Direction2"},
        {"Offset", "_Offset"}, {"Minimum Speed", "_MinimumSpeed"}, {"Maximum Speed", "_MaximumSpeed"},
        {"Broken?", "_Broken"}, {"Stunned", "_Stunned"}, {"FrameScaleWidth", "_FrameScaleWidth"}, {"Frame", "_Frame"},
        {"FrameScaleHeight", "_FrameScaleHeight"}, {"InTransition", "_InTransition"}, {"Cover", "_Cover"},
        {"XofCover", "_XofCover"}, {"YofCoverInCenter", "_YofCoverInCenter"},
        {"CanBreakBreakable", "_CanBreakBreakable"}, {"ReadyToSmash", "_ReadyToSmash"},
        {"StageFinished", "_StageFinished"}, {"CurrentlySteppingOn", "_CurrentlySteppingOn"}, {"Slide?", "_Slide"},
        {"FallingAnimation", "_FallingAnimation"}, {"GettingCoin", "_GettingCoin"}, {"Falling", "_Falling"},
        {"CurrentSpeedStage", "_CurrentSpeedStage"}, {"HitIceWall", "_HitIceWall"},
        {"CheckingIfBox", "_CheckingIfBox"}, {"HittingIceBlock", "_HittingIceBlock"}, {"InPushHole", "_InPushHole"},
        {"ReadyForPushHole", "_ReadyForPushHole"}, {"WalkSoundPlaying", "_WalkSoundPlaying"},
        {"WalkSound", "_WalkSound"}, {"RandomNumber", "_RandomNumber"}, {"TurnSoundActive", "_TurnSoundActive"},
        {"Actor", "actor"},
    };
    // The left name is the display name and the right one the field, so renaming a field means
    // changing its entry here too.
    for (const auto& [display, field] : names) nameMap[display] = field;
    _WalkSound = Value(zorvane::behavior::Script::getSound(FIRST_FOOTSTEP));
}

menu::ActorRef Design_4_4_PlayerBehavior::hero() const
{
    return ownActor();
}

std::shared_ptr<Design_4_4_PlayerBehavior> Design_4_4_PlayerBehavior::me()
{
    // shared_from_this needs an object already owned by a shared_ptr, so neither this nor later
    // can be used in the constructor.
    return std::static_pointer_cast<Design_4_4_PlayerBehavior>(shared_from_this());
}

void Design_4_4_PlayerBehavior::init()
{
    auto a = hero();
    if (!a) return;
    a->makeAlwaysSimulate();
    // Both list pointers are null until this point, so code that uses them depends on init having
    // found the actor.
    _SmokeActorList = zorvane::lang::makeList();
    _CurrentlySteppingOn = zorvane::lang::makeList();
    _PlayerLines = menu::createOnLayerOf(LINES_TYPE, *a);
    if (_PlayerLines) {
        _PlayerLines->setX(a->getX());
        _PlayerLines->setY(a->getY() - 21);
        // The lines start out invisible, 21 pixels above his own y.
        _PlayerLines->alpha = 0;
    }
    later(100, [](Design_4_4_PlayerBehavior& self) {
        if (self._PlayerLines) self._PlayerLines->moveToTop();
    });
    // A strong pointer in the closure would let the repeating timer keep this behaviour alive.
    // Passing the actor ties the timer to the hero as well.
    std::weak_ptr<Design_4_4_PlayerBehavior> weak = me();
    runPeriodically(100, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                        if (auto self = weak.lock()) self->refreshGround();
                        return Value();
                    })),
                    actor.lock());
    // _Frame stays null until this runs, and also afterwards if no live frame is found, so its
    // users have to allow for null.
    later(10, [](Design_4_4_PlayerBehavior& self) {
        if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) self._Frame = frame;
    });
    if (menu::gameFlag("CheckpointActive")) {
        _CurrentSpeedStage = menu::number(getGameAttribute("CurrentSpeedStage"));
        // Only NaN differs from itself. It becomes stage 0 here, before the cast to int below,
        // which is undefined for NaN.
        if (_CurrentSpeedStage != _CurrentSpeedStage) _CurrentSpeedStage = 0;
        // Every stage the restart comes back at runs at its speed, the top stage included:
        // a restart at stage 4 at the base speed would leave him slow for the rest of the run.
        const int stage = static_cast<int>(_CurrentSpeedStage);
        // The bounds protect the table index: stage 4 reads entry 3, speed 20 with "Running_3".
        // Stage 0 or a value out of range leaves speed and animation as they were.
        if (stage >= 1 && stage <= 4) {
            _Speed = RESTORED[stage - 1].speed;
            _MovingAnimation = RESTORED[stage - 1].animation;
        }
    }
    auto self = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfAny"));
}

// Raises the stage by one, up to 4, and plays the effects that go with it. From stage 1 a call
// gives stage 2, speed 12, frame "Orange" and label "15". At stage 4 nothing is raised, and only
// the hero's own stretch at the end still plays.
void Design_4_4_PlayerBehavior::_customEvent_NewSpeed()
{
    auto a = hero();
    if (!a) return;
    const int stage = static_cast<int>(_CurrentSpeedStage);
    // The comparison with the cast value turns away fractions: 1.5 casts to 1 and doesn't match,
    // so the table isn't read.
    if (_CurrentSpeedStage == stage && stage >= 0 && stage <= 3) {
        const SpeedStage& next = STAGES[stage];
        _CurrentSpeedStage = stage + 1;
        // While a checkpoint is active the game attribute keeps the stage that init restores from;
        // only this object's own count goes up.
        if (!menu::gameFlag("CheckpointActive")) setGameAttribute("CurrentSpeedStage", Value(stage + 1));
        _Speed = next.speed;
        if (next.frame && _Frame) _Frame->setAnimation(next.frame);
        // The band pulses with the badge's pop at every stage, the top one too, whose band keeps
        // the colour of the stage before.
        level::pulseBand(_Frame);
        auto label = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_SpeedText"));
        if (label) {
            // The timer counts milliseconds and growTo seconds, hence the division by 1000 below:
            // 400 becomes 0.4.
            const double popMs = stage == 0 ? 500 : 400;
            if (stage == 0) {
                // On the first stage the label appears from nothing, so it starts at size 0 and
                // fades in; later stages only change its animation.
                ScaleUtils::scale("size", 0, *label);
                label->fadeTo(1, 0.1, Easing::linear);
            } else {
                label->setAnimation(next.label);
            }
            label->growTo(1.5, 1.5, popMs / 1000, Easing::elasticOut);
            const double settle = next.labelSettle;
            const bool first = stage == 0;
            std::weak_ptr<zorvane::models::Actor> weakLabel = label;
            // The label's steps follow one another: the pop to 1.5 lasts popMs, the shrink to the
            // settle factor takes 200 ms, and then the exact scale is set, so the label rests at
            // 100 or 120 percent. The weak pointer ends the chain if the label goes away
            // meanwhile.
            later(popMs, [weakLabel, settle, first](Design_4_4_PlayerBehavior& self) {
                auto l = weakLabel.lock();
                if (!l) return;
                if (first) l->alpha = 1;
                l->growTo(settle, settle, 0.2, Easing::linear);
                self.later(200, [weakLabel, settle](Design_4_4_PlayerBehavior&) {
                    if (auto m = weakLabel.lock()) ScaleUtils::scale("size", settle * 100, *m);
                });
            });
        }
    }
    // The sign of the x scale holds his facing: to the left this is -1.2. A positive width here
    // would flip him round.
    a->growTo(1.2 * facing(), 1.0, 0.3, Easing::elasticOut);
    later(300, [](Design_4_4_PlayerBehavior& self) {
        auto h = self.hero();
        if (!h) return;
        const double width = ScaleUtils::getScale("w", *h);
        // The scale is read in percent, so 100 and -100 are the two resting widths. A turn at a
        // wall may already have reset him, and then no second tween is needed.
        if (width != 100 && width != -100) h->growTo(self.facing(), 1.0, 0.2, Easing::linear);
    });
}

void Design_4_4_PlayerBehavior::_customEvent_FrameScaling()
{
    const auto from = menu::framePulse(level::LEVEL_BEHAVIOR, _Frame, 2);
    // An empty result leaves the stored frame scale untouched.
    if (!from) return;
    _FrameScaleWidth = from->first;
    _FrameScaleHeight = from->second;
}

void Design_4_4_PlayerBehavior::registerClass()
{
    using T = Design_4_4_PlayerBehavior;
    auto builder = actorClass<T>("Design_4_4_PlayerBehavior");
    builder ZV_FIELD(T, _Moving) ZV_FIELD(T, _OnGround) ZV_FIELD(T, _HitGround) ZV_FIELD(T, _Direction)
        ZV_FIELD(T, _Speed) ZV_FIELD(T, _InGoal) ZV_FIELD(T, _MovingAnimation) ZV_FIELD(T, _Killed)
            ZV_FIELD(T, _CanCreateSmoke) ZV_FIELD(T, _NewSmokeActor) ZV_FIELD(T, _Smashing) ZV_FIELD(T, _PlayerLines)
                ZV_FIELD(T, _SmokeActorList) ZV_FIELD(T, _Direction2) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed)
                    ZV_FIELD(T, _MaximumSpeed) ZV_FIELD(T, _Broken) ZV_FIELD(T, _Stunned) ZV_FIELD(T, _FrameScaleWidth)
                        ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _InTransition) ZV_FIELD(T, _Cover)
                            ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _CanBreakBreakable)
                                ZV_FIELD(T, _ReadyToSmash) ZV_FIELD(T, _StageFinished) ZV_FIELD(T, _CurrentlySteppingOn)
                                    ZV_FIELD(T, _Slide) ZV_FIELD(T, _FallingAnimation) ZV_FIELD(T, _GettingCoin)
                                        ZV_FIELD(T, _Falling) ZV_FIELD(T, _CurrentSpeedStage) ZV_FIELD(T, _HitIceWall)
                                            ZV_FIELD(T, _CheckingIfBox) ZV_FIELD(T, _HittingIceBlock)
                                                ZV_FIELD(T, _InPushHole) ZV_FIELD(T, _ReadyForPushHole)
                                                    ZV_FIELD(T, _WalkSoundPlaying) ZV_FIELD(T, _WalkSound)
                                                        ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _TurnSoundActive);
    // Other behaviours say these events by name, so a new or renamed event needs its entry here as
    // well as in the class.
    builder ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfAny) ZV_METHOD(T, _customEvent_NewSpeed)
        ZV_METHOD(T, _customEvent_FrameScaling) ZV_METHOD(T, _customEvent_KilledByMovSpike)
            ZV_METHOD(T, _customEvent_SelfBreak) ZV_METHOD(T, _customEvent_CoverTransition)
                ZV_METHOD(T, _customEvent_SmashMovSpike) ZV_METHOD(T, _customEvent_SmashingEvent)
                    ZV_METHOD(T, _customEvent_PushHoleEvent) ZV_METHOD(T, _customEvent_TeleportEvent)
                        ZV_METHOD(T, _customEvent_CreateSmoke) ZV_METHOD(T, _customEvent_GroundPushCheck)
                            ZV_METHOD(T, _customEvent_WalkingAudioCheck) ZV_METHOD(T, _customEvent_WalkSoundChoice)
                                ZV_METHOD(T, _customEvent_TurnSound);
    finishClass(builder);
}

} // namespace scripts
