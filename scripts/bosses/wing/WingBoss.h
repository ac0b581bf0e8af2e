#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/GameIds.h"
#include "scripts/frontend/MenuSupport.h"

#include "zorvane/behavior/TimedTask.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zorvane::models::actor {
class Collision;
}

namespace scripts::bosses::wing {

using menu::ActorRef;

// Background colours of the fight's states, and the colours the boss's ends flash through.
inline constexpr int32_t STATE1_COLOUR = 0xB1C987;
inline constexpr int32_t STATE2_COLOUR = 0xF6B47F;
inline constexpr int32_t STATE3_COLOUR = 0xDBCCF0;
inline constexpr int32_t STATE4_COLOUR = 0xFFD1F6;
inline constexpr int32_t HIT_COLOUR = 0xD58677;
// The colours the background takes every 500 ms once a beaten boss has started its end.
inline constexpr int32_t END_CYCLE[] = {STATE1_COLOUR, STATE2_COLOUR, STATE3_COLOUR, STATE1_COLOUR, STATE2_COLOUR};

inline constexpr int32_t PUPIL_TYPE = 388;
inline constexpr double EYE_UP = 35;    // pupils' home below the boss's top edge, "Up"
inline constexpr double EYE_DOWN = 104; // the same, "Down"

// Where the pupils sit, from the boss's left and top edges: the high pair of the open forms and
// the low pair of the green form.
struct PupilPlacement {
    double ax, ay, bx, by;
};
inline constexpr PupilPlacement HIGH_PLACEMENT = {22, 35, 185, 35};
inline constexpr PupilPlacement LOW_PLACEMENT = {72, 104, 133, 104};

// How long a form that takes a hit blinks its warning ("<form>_Closing") before it shuts: a
// player's 0.4 s to tap after the cue and the hero's flight of up to 0.2 s from the spring into
// the boss, with room to spare, so a throw tapped before the blinking starts meets it open.
inline constexpr double CLOSING_WARNING_MS = 700;

// What both wing boss behaviours share: one attribute table up to "YofCollision", the set-up
// with its two pupils, the per-step update (hero hold, eye height, pupils that follow the hero,
// floating), the hit with its debounce, frame pulse, wobble and contact burst, the form changes
// of the attack states and the end's colour cycle and butterflies. Every timer is bound to the
// boss actor. What differs (intro, sound, the shape of a hit, the state changes) is left to the
// two behaviours through the hooks below.
class WingBoss : public GameActorScript {
public:
    // `stateBDefault`: the behaviour's own default of "CurrentBossStateB", which a refused value
    // in the game data falls back to.
    WingBoss(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
             double stateBDefault = 1);

    double _EyeHomeX = 0;
    double _EyeHomeY = 0;
    bool _Confused = false;
    bool _FollowPlayer = true;
    ActorRef _Player;
    bool _EyeJustHit = false;
    double _Angle = 0;
    double LastKnownPlayerY = 0;
    double _LastKnownPlayerX = 0;
    double _AngleInDegrees = 0;
    double _DeltaX = 0;
    double _EyeMaxTravel = 8;
    double _DeltaY = 0;
    bool _PupilsActive = false;
    ActorRef _PupilA;
    ActorRef _PupilB;
    double _EyeHomeBX = 0;
    double _EyeHomeBY = 0;
    double _GoalY = 0;
    double _MiddleYPosition = 0;
    bool _FloatingUp = false;
    bool _YGoalSet = false;
    double _YDistance = 0;
    double _FloatSpeed = 1;
    bool _Floating = false;
    double _CurrentBossState = 0;
    double _CurrentKamikazeHole = 0;
    ActorRef _KamikazeHoleA;
    ActorRef _KamikazeHoleB;
    ActorRef _Frame;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    std::string _EyePosition = "Up";
    double _CurrentBossStateB;
    bool _Completed = false;
    ActorRef _EndOfLevelCoin1;
    double _Direction2 = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;
    double _XofCollision = 0;
    double _YofCollision = 0;

    void init() override;
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    void _event_Updating(const zorvane::lang::Value& elapsed);
    void _customEvent_FrameScaling();
    void _customEvent_CollisionDetails();

    // Registers the shared attribute table and members on a behaviour's class, in table order.
    template <class T>
    static void registerShared(zorvane::lang::ClassBuilder<T>& b);

    // The boss is in `state` (the fight's state number).
    bool inState(double state) const { return _CurrentBossState == state; }

protected:
    // The intro, started 1700 ms after the set-up.
    virtual void intro() = 0;
    // What a hit does after its shared first steps; `hit` runs the shared effects in order and
    // asks these.
    virtual void hitSounds() {}
    virtual bool finalBlow() const { return false; } // stronger shake, no wobble
    virtual bool showsHitForms() const { return false; }
    virtual void changeState() = 0;
    // Whether the completed boss sets the held hero back to "Box" from `animation`.
    virtual bool reboxes(const std::string& animation) const = 0;

public:
    // The mechanisms the two behaviours and their timers build on.

    // A task `delay` ms from now, bound to the boss; runs only while the script and the boss live.
    void later(double delay, std::function<void(WingBoss&)> step);
    // A task every `interval` ms bound to the boss; `step` is given the task, whose `repeats` it
    // may clear.
    void every(double interval, std::function<void(WingBoss&, zorvane::behavior::TimedTask&)> step);
    // A repeating task that belongs to `state`: at its first run in another state it ends itself
    // and does nothing; otherwise `step` runs.
    void stateLoop(double interval, double state, std::function<void(WingBoss&)> step);

    void animate(const std::string& animation);
    std::string animation() const;
    void grow(double scale, double seconds, const zorvane::utils::motion::EasingPtr& easing);
    // Both pupils' alpha at once (no tween); none leaves a pupil as it is.
    void pupilsAlpha(std::optional<double> a, std::optional<double> b);
    void pupilsScale(double percent);
    void placePupils(const PupilPlacement& at);
    // The transition animation now, `form` 100 ms later with the pupils' alpha the form asks for.
    void transform(const std::string& transition, const std::string& form, std::optional<double> a = std::nullopt,
                   std::optional<double> b = std::nullopt);
    // The boss at 1.1 (0.3 s, elastic out), then 300 ms later back to 1.0 (0.2 s, quad in).
    void pulse();
    // The boss at 1.1 (0.3 s, elastic out), then 300 ms later back to 1.0 (0.2 s, linear).
    void pulseSwell();
    // States 2 and 3: the other form of the state, via its transition (`growSelf`: with the wing
    // boss's body swell in state 2).
    void formToggle(int state, bool growSelf);
    // States 2 and 3: the current form's transition with the pupils hidden, "Closed" 100 ms later.
    void closingStep(int state);
    // A form that takes a hit shows its closing warning, "<form>_Closing" (it takes a hit too, as
    // the data says); any other form stays as it is.
    void warnClosing();
    // The closing warning CLOSING_WARNING_MS before the boss shuts `closingAt` ms from now, when
    // it is still in `state` then.
    void warnBefore(double closingAt, double state);
    // The state's look: background and screen frame.
    void stateLook(int32_t colour, const std::string& frame);
    // State 1's look: the green form, the pupils shown at 35 % low in it, looking from "Down".
    void greenLook();
    // The intro's first 400 ms: the boss shrinks to 0.9 (0.2 s, quad in), settles back to 1.0
    // (0.4 s, `settle`) and shows "Transform_Yellow", when `atTransform` takes over.
    void openIntro(const zorvane::utils::motion::EasingPtr& settle, std::function<void(WingBoss&)> atTransform);
    // The intro's end: "Yellow" with the pupils fading in over 0.1 s, floating on, and the pupils
    // free to follow again 100 ms later.
    void opened();
    // The background steps through END_CYCLE, one colour every 500 ms from 500 ms on.
    void colourCycle(std::size_t from = 0);
    // Eight butterflies out of the boss's centre, four to the right and four mirrored left.
    void butterflyRelease();
    // The hero without gravity, and, with a physics body, without any shape.
    void heroOutOfPlay();
    void setBackground(int32_t colour);

private:
    const double stateBDefault;

    void hit(const zorvane::models::actor::Collision& c);
    void wobble(double pointX);
    void followHero();
    void floatStep(zorvane::models::Actor& boss);
    void placePupil(const ActorRef& pupil, double homeX, double homeY);
};

template <class T>
void WingBoss::registerShared(zorvane::lang::ClassBuilder<T>& b)
{
    b ZV_FIELD(T, _EyeHomeX) ZV_FIELD(T, _EyeHomeY) ZV_FIELD(T, _Confused) ZV_FIELD(T, _FollowPlayer) ZV_FIELD(T, _Player)
        ZV_FIELD(T, _EyeJustHit) ZV_FIELD(T, _Angle) ZV_FIELD(T, LastKnownPlayerY) ZV_FIELD(T, _LastKnownPlayerX)
            ZV_FIELD(T, _AngleInDegrees) ZV_FIELD(T, _DeltaX) ZV_FIELD(T, _EyeMaxTravel) ZV_FIELD(T, _DeltaY)
                ZV_FIELD(T, _PupilsActive) ZV_FIELD(T, _PupilA) ZV_FIELD(T, _PupilB) ZV_FIELD(T, _EyeHomeBX)
                    ZV_FIELD(T, _EyeHomeBY) ZV_FIELD(T, _GoalY) ZV_FIELD(T, _MiddleYPosition) ZV_FIELD(T, _FloatingUp)
                        ZV_FIELD(T, _YGoalSet) ZV_FIELD(T, _YDistance) ZV_FIELD(T, _FloatSpeed) ZV_FIELD(T, _Floating)
                            ZV_FIELD(T, _CurrentBossState) ZV_FIELD(T, _CurrentKamikazeHole) ZV_FIELD(T, _KamikazeHoleA)
                                ZV_FIELD(T, _KamikazeHoleB) ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleWidth)
                                    ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _EyePosition) ZV_FIELD(T, _CurrentBossStateB)
                                        ZV_FIELD(T, _Completed) ZV_FIELD(T, _EndOfLevelCoin1) ZV_FIELD(T, _Direction2)
                                            ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed) ZV_FIELD(T, _MaximumSpeed)
                                                ZV_FIELD(T, _XofCollision) ZV_FIELD(T, _YofCollision);
}

} // namespace scripts::bosses::wing
