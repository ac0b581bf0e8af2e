/*
 * Drives a wing boss through its fight with chained timers laid over the WingBoss helpers. The
 * intro opens the boss and starts the state 0 attacks; a hit then arrives through changeState(),
 * which raises _CurrentBossState at once and starts the next state's attacks about 2 s later. An
 * attack pairs a shot from one of two alternating holes with a cycle that shuts the boss and opens
 * it again. Loops and form cycles carry the state they were started for and ask whether the boss
 * is still in it.
 */
#include "scripts/bosses/wing/Design_274_274.h"

#include "scripts/level/LevelSupport.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses::wing {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t KAMIKAZE_TYPE = 392;
constexpr int32_t KAMIKAZE_HOLE_TYPE = 390;
constexpr const char* HOLE_BEHAVIOR = "KamikazeHoleBehavior";
constexpr int32_t COMPLETED_COLOUR = 0xE1B559;
constexpr double KAMIKAZE_IDLE_MS = 4000;

// The shut form that each state's cycle opens into, and its transition.
const char* openForm(int state) { return state == 0 ? "Yellow" : "Green"; }

} // namespace

Design_274_274::Design_274_274(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : WingBoss(placeholder, actor, engine, 0)
{
    _EyePosition = "";
}

// ---- Intro and idle attacks ----

void Design_274_274::intro()
{
    openIntro(Easing::elasticInOut, [](WingBoss& me) {
        // openIntro() starts Transform_Yellow just before this step, so the 100 ms let the
        // transition show before opened() puts Yellow in its place.
        me.later(100, [](WingBoss& m) {
            m.opened();
            // The intro's attack runs whatever the state has become; its cycle asks.
            asKamikazeBoss(m)->attack(0);
            m.every(KAMIKAZE_IDLE_MS, [](WingBoss& m2, zorvane::behavior::TimedTask& task) {
                if (!m2.inState(0)) {
                    task.repeats = false;
                    return;
                }
                asKamikazeBoss(m2)->attack(0);
            });
        });
    });
}

void Design_274_274::kamikazeShot()
{
    const bool holeA = _CurrentKamikazeHole == 0;
    // The turn passes before the hole is looked at, so a missing hole A costs its own shots and
    // hole B still fires in its turn.
    _CurrentKamikazeHole = holeA ? 1 : 0;
    const ActorRef& hole = holeA ? _KamikazeHoleA : _KamikazeHoleB;
    if (!level::live(hole)) {
        zorvane::lang::trace(std::string("Boss03KamikazeBehavior: no kamikaze hole ") + (holeA ? "A" : "B") +
                             " in this scene; its turn passes");
        return;
    }
    hole->say(HOLE_BEHAVIOR, "_customEvent_CreateKamikaze", {});
}

void Design_274_274::attack(int state)
{
    kamikazeShot();
    later(1200, [](WingBoss& me) { me.pulse(); });
    // The state is captured by value: after a hit during the 1500 ms wait, formCycle() gets the
    // old state and drops the cycle.
    later(1500, [state](WingBoss& me) { asKamikazeBoss(me)->formCycle(state); });
}

void Design_274_274::formCycle(int state)
{
    if (!inState(state)) return;
    if (state <= 1) {
        const std::string form = openForm(state);
        animate("Transform_" + form);
        pupilsAlpha(0, 0);
        later(100, [](WingBoss& me) { me.animate("Closed"); });
        // Counted from the attack, state 0 starts to shut at 1500 ms, is Closed at 1600, starts to
        // open at 3600 and shows Yellow with both pupils at 3700, before the next attack at 4000.
        later(2100, [form](WingBoss& me) { me.transform("Transform_" + form, form, 1.0, 1.0); });
        return;
    }
    // closingStep() reads the sub-state that formToggle() later flips, so the order matters: Red
    // shuts first, then Yellow opens.
    closingStep(state);
    later(2100, [state](WingBoss& me) { me.formToggle(state, false); });
}

// ---- Attack states ----

void Design_274_274::attackState(int state, double period)
{
    kamikazeShot();
    later(2000, [state](WingBoss& me) { asKamikazeBoss(me)->attackSetUp(state); });
    stateLoop(period, state, [state](WingBoss& me) { asKamikazeBoss(me)->attack(state); });
}

void Design_274_274::attackSetUp(int state)
{
    // Indexed by state, so the argument must be 1 to 3; entry 0 just keeps the numbers in line.
    static const char* const TRANSITIONS[] = {"", "Transform_Green", "Transform_Red", "Transform_Half_A"};
    animate(TRANSITIONS[state]);
    _customEvent_FrameScaling();
    later(100, [state](WingBoss& me) {
        if (state == 1) {
            me.greenLook();
        } else if (state == 2) {
            me.stateLook(STATE2_COLOUR, "Blue");
            me.animate("Red");
            me.pupilsAlpha(0, 0);
            me.placePupils(HIGH_PLACEMENT);
            if (me.inState(2)) asKamikazeBoss(me)->attack(2);
        } else {
            me.stateLook(STATE3_COLOUR, "Green");
            me.animate("Half_A");
            // Half_A belongs to sub-state 0. Without this reset a 1 left over from state 2 would
            // make the next closing play Half_B's transition.
            me._CurrentBossStateB = 0;
            me.pupilsAlpha(1, 0);
            me.pupilsScale(100);
            me.placePupils(HIGH_PLACEMENT);
        }
    });
}

void Design_274_274::_customEvent_State1() { attackState(1, 6000); }
void Design_274_274::_customEvent_State2() { attackState(2, 6000); }
void Design_274_274::_customEvent_State3() { attackState(3, 4000); }

// ---- Hits ----

void Design_274_274::_customEvent_ChangeState()
{
    later(700, [](WingBoss& me) { me.pulse(); });
    const double state = _CurrentBossState;
    if (state == 3) {
        finalHit();
        return;
    }
    if (state != 0 && state != 1 && state != 2) return;
    const int from = static_cast<int>(state);
    // Raised now and not in the timer below: the old state's loop ends at its next tick, and hit()
    // reads the new value right after this call.
    _CurrentBossState = from + 1;
    // A hit in state 1, for example, plays Transform_Green at 1000 ms, shows Closed at 1100 and
    // fires the first state 2 shot at 2100.
    later(1000, [from](WingBoss& me) {
        if (from == 1) me._EyePosition = "Up";
        me.animate(from == 1 ? "Transform_Green" : "Transform_Yellow");
        me.pupilsAlpha(0, 0);
        me.pupilsScale(100);
        me.later(100, [from](WingBoss& m) {
            m.animate("Closed");
            m.later(1000, [from](WingBoss& m2) {
                auto* boss = asKamikazeBoss(m2);
                if (from == 0) boss->_customEvent_State1();
                else if (from == 1) boss->_customEvent_State2();
                else boss->_customEvent_State3();
            });
        });
    });
}

void Design_274_274::finalHit()
{
    shoutToScene("_customEvent_CompletedEvent");
    if (_Player) {
        _Player->fadeTo(0, 2, Easing::quadIn);
        const bool right = _Player->getValue(level::PLAYER_BEHAVIOR, "_Direction").toString() == "right";
        // The negative width factor keeps a hero who does not face right mirrored while he grows.
        _Player->growTo(right ? 1.2 : -1.2, 1.2, 2, Easing::quadIn);
    }
    // No loop or cycle is started for state 4, so those still pending find their state gone.
    // _Completed makes the contact handler ignore the hero and the update hold him still.
    _CurrentBossState = 4;
    _Completed = true;
    if (_Player) {
        _Player->setIgnoreGravity(true);
        _Player->setAnimation("Box");
    }
    if (_Frame) _Frame->setAnimation("Yellow");
    heroOutOfPlay();
    if (_Player) {
        _Player->setXVelocity(0);
        _Player->setYVelocity(0);
    }
    for (const auto& pupil : {_PupilA, _PupilB})
        if (pupil) pupil->fadeTo(0, 0.5, Easing::linear);
    later(500, [](WingBoss& me) { me.setBackground(STATE1_COLOUR); });
    later(1000, [](WingBoss& me) {
        me.pupilsAlpha(0, 0);
        me.animate(me.animation() == "Half_A" ? "Transform_Half_A" : "Transform_Half_B");
        me.later(100, [](WingBoss& m) { m.animate("Closed"); });
        asKamikazeBoss(me)->_customEvent_Completed();
    });
}

void Design_274_274::_customEvent_Completed()
{
    setValueForScene(level::LEVEL_BEHAVIOR, "_Butterflies", Value(false));
    for (const auto& kamikaze : menu::liveActorsOfType(KAMIKAZE_TYPE)) recycleActor(kamikaze);
    for (const auto& hole : menu::liveActorsOfType(KAMIKAZE_HOLE_TYPE)) hole->setValue(HOLE_BEHAVIOR, "_Active", Value(false));
    setBackground(STATE3_COLOUR);
    colourCycle();
    // The swell runs from 3000 to 3400 ms, Transform_Completed starts at 3200, the butterflies
    // leave at 3300, and the boss is back to full size at 3700.
    later(3000, [](WingBoss& me) {
        me.grow(1.1, 0.4, Easing::elasticInOut);
        me.later(200, [](WingBoss& m) {
            m.animate("Transform_Completed");
            m.later(100, [](WingBoss& m2) {
                m2.butterflyRelease();
                m2.animate("Completed");
                if (m2._Frame) m2._Frame->setAnimation("Yellow");
                m2.setBackground(COMPLETED_COLOUR);
                m2._customEvent_FrameScaling();
            });
        });
        me.later(400, [](WingBoss& m) { m.grow(1.0, 0.3, Easing::quadInOut); });
    });
}

void Design_274_274::registerClass()
{
    using T = Design_274_274;
    auto b = actorClass<T>("Design_274_274");
    registerShared(b);
    // WingBoss::init() fetches _event_SelfPlayer and _event_Updating by name, so a rename has to
    // be made in both places.
    b ZV_METHOD(T, _event_SelfPlayer) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _customEvent_FrameScaling)
        ZV_METHOD(T, _customEvent_CollisionDetails) ZV_METHOD(T, _customEvent_ChangeState) ZV_METHOD(T, _customEvent_State1)
            ZV_METHOD(T, _customEvent_State2) ZV_METHOD(T, _customEvent_State3) ZV_METHOD(T, _customEvent_Completed);
    finishClass(b);
}

} // namespace scripts::bosses::wing
