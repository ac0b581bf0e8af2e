/*
 * Runs the wing boss from its intro through the idle cycle, its answer to hits and the first
 * second of its defeat. Control moves through timers: the intro leads to the idle cycle and the
 * push enemies, and a hit moves _CurrentBossState on and, one second later, starts the matching
 * attack state. That field is what the timers share: 0 is idle, 1 to 4 are the states after the
 * first four hits, and 5 is defeat. Repeating tasks test it to stop themselves, so it must change
 * at the moment of the hit, before the delayed steps run.
 */
#include "scripts/bosses/wing/Design_262_262_Boss03Behavior.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses::wing {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr double PUSH_ENEMY_Y = 620;
// The size of the speed only; the side the enemy enters from decides the sign.
constexpr double PUSH_ENEMY_SPEED = 5;
constexpr double PUSH_ENEMY_MS = 11000;
// Equals the length of one idle cycle: shut at 2400 ms, opening from 4400 and back in the yellow
// form at 4800. A shorter period would start a new cycle before the last one had reopened the
// boss.
constexpr double IDLE_MS = 4800;
constexpr int32_t INTRO_COLOUR = 0xE0E6B5;
constexpr int32_t IDLE_MUSIC = 611;
constexpr int32_t HIT_SOUND = 610;
constexpr int32_t LAST_HIT_SOUND = 616;

// What each of the first four hits changes, by the state it leaves.
struct StateChange {
    const char* running;   // the hero's moving animation
    int32_t music;         // looped on channel 20
    double musicDelay;     // ms after the hit
    const char* transform; // the form change at 700 ms ("" for the half form the boss shows)
    bool eyesUp;
    bool pupilsBack; // pupils back to full size
};
// Indexed by the state the boss is in when hit, so the first hit, in state 0, reads the first row.
// The four rows cover states 0 to 3; state 4 has none because that hit goes to defeatStart.
constexpr StateChange CHANGES[] = {
    {"Running", 612, 1200, "Transform_Yellow", false, true},
    {"Running_2", 613, 1100, "Transform_Green", true, true},
    {"Running_3", 614, 1100, "Transform_Yellow", false, true},
    {"Running_3", 615, 1100, "", false, false},
};

// The timers hand the shared core back; it is always this behaviour.
} // namespace

Design_262_262_Boss03Behavior::Design_262_262_Boss03Behavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                             const Value& engine)
    : WingBoss(placeholder, actor, engine)
{
    nameMap["RandomNumber"] = "_RandomNumber";
    // The question mark belongs to the display name only, since a field name cannot hold one.
    nameMap["PushEnemyPosUp?"] = "_PushEnemyPosUp";
    nameMap["BrokenWings"] = "_BrokenWings";
    nameMap["WingsOpen"] = "_WingsOpen";
}


// ---- Intro and idle ----

void Design_262_262_Boss03Behavior::intro()
{
    // Once the opening hands over, the body swells to 1.2 over 0.4 s and settles to 1.0 from 400
    // ms, just as the swell ends. The fight itself begins earlier, at 100 ms, while the body is
    // still swelling.
    openIntro(Easing::quadInOut, [](WingBoss& me) {
        me.grow(1.2, 0.4, Easing::elasticOut);
        me.later(100, [](WingBoss& m) { asBoss03(m)->endOfIntro(); });
        me.later(400, [](WingBoss& m) { m.grow(1.0, 0.2, Easing::linear); });
    });
}

// Starts the first push enemy and the first idle cycle directly; the two repeating tasks bring the
// later ones.
void Design_262_262_Boss03Behavior::endOfIntro()
{
    playMusic(IDLE_MUSIC);
    setBackground(INTRO_COLOUR);
    opened();
    _customEvent_CreatePushEnemy();
    idleCycle();
    every(IDLE_MS, [](WingBoss& me, zorvane::behavior::TimedTask& task) {
        // The first hit sets the state to 1, so the next tick ends this task instead of starting
        // another idle cycle.
        if (!me.inState(0)) {
            task.repeats = false;
            return;
        }
        asBoss03(me)->idleCycle();
    });
    every(PUSH_ENEMY_MS, [](WingBoss& me, zorvane::behavior::TimedTask& task) {
        // Push enemies keep coming through the attack states 1 to 4 and stop only at defeat, when
        // the state becomes 5.
        if (me._CurrentBossState > 4) {
            task.repeats = false;
            return;
        }
        asBoss03(me)->_customEvent_CreatePushEnemy();
    });
}

// One shut-and-reopen round, timed from its start: the closing tween at 2100 ms, the shut form at
// 2400, the opening tween at 4400 and the yellow form again at 4800. The warning is given 2400 so
// that it ends as the boss shuts.
void Design_262_262_Boss03Behavior::idleCycle()
{
    warnBefore(2400, 0);
    later(2100, [](WingBoss& me) {
        if (me.inState(0)) asBoss03(me)->_customEvent_CloseWingsTween();
    });
    later(2400, [](WingBoss& me) {
        // Tested again because a hit may land in the 300 ms since the closing tween began; the new
        // state then takes over the boss's look.
        if (!me.inState(0)) return;
        // Once shut, the boss reopens whatever happens meanwhile.
        me.animate("Transform_Yellow");
        me.pupilsAlpha(0, 0);
        me.later(100, [](WingBoss& m) { m.animate("Closed"); });
        me.later(2000, [](WingBoss& m) { asBoss03(m)->_customEvent_OpenWingsTween(); });
        me.later(2300, [](WingBoss& m) { m.animate("Transform_Yellow"); });
        me.later(2400, [](WingBoss& m) {
            m.animate("Yellow");
            m.pupilsAlpha(1, 1);
        });
    });
}

void Design_262_262_Boss03Behavior::_customEvent_CreatePushEnemy()
{
    auto boss = ownActor();
    if (!boss) return;
    // Used as a coin toss: 3 means the enemy enters from the left, and the other value from the
    // right. Both are whole numbers, so comparing the double with 3 is exact.
    _RandomNumber = randomInt(3, 4);
    // Made in view, at its lane's height: a body made outside the view's window is parked, and a
    // parked actor counts as off screen, so one marked to go off screen would go at once.
    auto enemy = menu::createOnLayerOf(PUSH_ENEMY_TYPE, *boss, getScreenX(), PUSH_ENEMY_Y);
    if (!enemy) return;
    enemy->setValue("PushEnemyBehavior", "_Moving", Value(true));
    enemy->setValue("PushEnemyBehavior", "_BossStage", Value(true));
    enemy->moveToTop();
    enemy->killSelfAfterLeavingScreen();
    const bool fromLeft = _RandomNumber == 3;
    // Places the enemy just outside the view. With the view at x 0, 960 wide, and an enemy 80
    // wide, it starts at -80 from the left or at 960 from the right.
    enemy->setX(fromLeft ? getScreenX() - enemy->getWidth() : getScreenX() + getScreenWidth());
    enemy->setY(PUSH_ENEMY_Y);
    // Positive speed carries it rightwards from the left edge, negative speed leftwards from the
    // right edge, so it crosses the view either way.
    enemy->setValue("PushEnemyBehavior", "_Speed", Value(fromLeft ? PUSH_ENEMY_SPEED : -PUSH_ENEMY_SPEED));
}

// ---- Body tweens ----

void Design_262_262_Boss03Behavior::_customEvent_GrowSelf() { pulseSwell(); }

// Dips to 0.9, overshoots to 1.1 and rests at 1.0, taking 700 ms. Each delay equals the length of
// the tween before it, so change the two together. Only the size moves here; the callers switch
// the form.
void Design_262_262_Boss03Behavior::_customEvent_OpenWingsTween()
{
    grow(0.9, 0.3, Easing::quadIn);
    later(300, [](WingBoss& me) {
        me.grow(1.1, 0.2, Easing::elasticOut);
        me.later(200, [](WingBoss& m) { m.grow(1.0, 0.2, Easing::quadOut); });
    });
}

// The opposite motion, swelling first and then shrinking, over 800 ms. Callers swap to the shut
// form 300 ms in, at the turn between the two.
void Design_262_262_Boss03Behavior::_customEvent_CloseWingsTween()
{
    grow(1.1, 0.3, Easing::quadInOut);
    later(300, [](WingBoss& me) {
        me.grow(0.9, 0.3, Easing::elasticOut);
        me.later(300, [](WingBoss& m) { m.grow(1.0, 0.2, Easing::quadOut); });
    });
}

// ---- Hits ----

void Design_262_262_Boss03Behavior::hitSounds()
{
    level::impactHaptic(1);
    menu::playEffectIfOn(HIT_SOUND);
    // Mutes the music loop at the hit without stopping it; playMusic raises the volume again with
    // the next track.
    if (menu::musicOn()) setVolumeForChannel(0, menu::MUSIC_CHANNEL);
    // finalBlow looks for state 4, so this has to run before defeatStart moves the state to 5.
    if (finalBlow()) menu::playEffectIfOn(LAST_HIT_SOUND);
}

void Design_262_262_Boss03Behavior::playMusic(int32_t sound)
{
    if (!menu::musicOn()) return;
    loopSoundOnChannel(getSound(sound), menu::MUSIC_CHANNEL);
    // Needed after a hit, which left this channel at volume 0; without it the new loop would be
    // silent.
    setVolumeForChannel(0.75, menu::MUSIC_CHANNEL);
}

// Turns a hit into the next state. The state number changes at once, but the look follows in
// steps: wings closing at 400 ms, form change at 700, shut at 800 and the new attack state at
// 1000.
void Design_262_262_Boss03Behavior::_customEvent_ChangeState()
{
    later(700, [](WingBoss& me) { me.pulse(); });
    const double state = _CurrentBossState;
    if (state == 4) {
        defeatStart();
        return;
    }
    // Lets through only whole states 0 to 3, which keeps the table index in range. State 5 returns
    // here, so a call after defeat changes no state, and so do 2.5 and a NaN, which fails both
    // comparisons.
    if (!(state >= 0 && state < 4) || state != static_cast<int>(state)) return;
    const int from = static_cast<int>(state);
    const StateChange& row = CHANGES[from];
    _CurrentBossState = from + 1;
    if (_Player) {
        _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_NewSpeed", {});
        _Player->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value(row.running));
    }
    later(400, [](WingBoss& me) { asBoss03(me)->_customEvent_CloseWingsTween(); });
    later(700, [from](WingBoss& me) {
        const StateChange& r = CHANGES[from];
        if (r.eyesUp) me._EyePosition = "Up";
        std::string transform = r.transform;
        // The last row has no fixed form change, because state 3 alternates between two half
        // forms; the one on show at this moment decides which change fits.
        if (transform.empty()) transform = me.animation() == "Half_A" ? "Transform_Half_A" : "Transform_Half_B";
        me.animate(transform);
        me.pupilsAlpha(0, 0);
        if (r.pupilsBack) me.pupilsScale(100);
        me.later(100, [from](WingBoss& m) {
            m.animate("Closed");
            m.later(200, [from](WingBoss& m2) {
                auto* boss = asBoss03(m2);
                // Chosen by the state before the hit, so 0 starts State1 and the default, 3,
                // starts State4.
                switch (from) {
                case 0: boss->_customEvent_State1(); break;
                case 1: boss->_customEvent_State2(); break;
                case 2: boss->_customEvent_State3(); break;
                default: boss->_customEvent_State4(); break;
                }
            });
        });
    });
    const int32_t music = row.music;
    later(row.musicDelay, [music](WingBoss& me) { asBoss03(me)->playMusic(music); });
}

void Design_262_262_Boss03Behavior::defeatStart()
{
    shoutToScene("_customEvent_CompletedEvent");
    shoutToScene("_customEvent_FadeOutFlowers");
    for (const auto& label : menu::liveActorsOfType(SPEED_LABEL_TYPE)) label->alpha = 0;
    // From here the tests for states 0 to 4 fail, which ends the repeating tasks and blocks the
    // guarded steps still waiting.
    _CurrentBossState = 5;
    _Completed = true;
    if (_Player) {
        _Player->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value("Box"));
        heroOutOfPlay();
        _Player->setXVelocity(0);
        _Player->setYVelocity(0);
        _Player->setAnimation("Box");
        ScaleUtils::scale("width", 100, *_Player);
    }
    if (_Frame) _Frame->setAnimation("Yellow");
    auto boss = ownActor();
    boss->setAnimation("BodyOnly");
    // The wings become an actor of their own at the boss's position, so they can swell while they
    // fade; the body beneath, now without them, fades over the same second.
    if (auto wings = menu::createOnLayerOf(400, *boss, boss->getX(), boss->getY())) {
        _BrokenWings = wings;
        wings->growTo(1.25, 1.25, 1, Easing::quadIn);
        wings->fadeTo(0, 1, Easing::linear);
    }
    boss->fadeTo(0, 1, Easing::linear);
    _customEvent_DestructionEvent();
    later(500, [](WingBoss& me) {
        me.setBackground(STATE1_COLOUR);
        if (me._Player) {
            me._Player->setAnimation("Box");
            ScaleUtils::scale("width", 100, *me._Player);
        }
    });
    // Waits for the one-second fades to end before the closing sequence begins.
    later(1000, [](WingBoss& me) {
        me.setBackground(STATE2_COLOUR);
        me.pupilsAlpha(0, 0);
        asBoss03(me)->_customEvent_Completed();
    });
}

void Design_262_262_Boss03Behavior::registerClass()
{
    using T = Design_262_262_Boss03Behavior;
    auto b = actorClass<T>("Design_262_262_Boss03Behavior");
    // Adds the members shared through WingBoss before this class's own. The state and defeat
    // methods listed below are registered here too, though their bodies stand apart from this
    // function.
    registerShared(b);
    b ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _PushEnemyPosUp) ZV_FIELD(T, _BrokenWings) ZV_FIELD(T, _WingsOpen)
        ZV_METHOD(T, _event_SelfPlayer) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _customEvent_CreatePushEnemy)
            ZV_METHOD(T, _customEvent_GrowSelf) ZV_METHOD(T, _customEvent_OpenWingsTween)
                ZV_METHOD(T, _customEvent_CloseWingsTween) ZV_METHOD(T, _customEvent_FrameScaling)
                    ZV_METHOD(T, _customEvent_CollisionDetails) ZV_METHOD(T, _customEvent_ChangeState)
                        ZV_METHOD(T, _customEvent_State1) ZV_METHOD(T, _customEvent_State2)
                            ZV_METHOD(T, _customEvent_State3) ZV_METHOD(T, _customEvent_State4)
                                ZV_METHOD(T, _customEvent_DestructionEvent) ZV_METHOD(T, _customEvent_Completed);
    finishClass(b);
}

} // namespace scripts::bosses::wing
