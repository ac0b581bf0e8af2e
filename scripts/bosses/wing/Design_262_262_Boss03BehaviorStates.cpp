// The wing boss's attack states after its first four hits, and its defeat.
#include "scripts/bosses/wing/Design_262_262_Boss03Behavior.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses::wing {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t SPIN_SOUND = 549;
// State 1 opens and shuts its green form in turn, one beat this often.
constexpr double WING_BEAT_MS = 4200;

// The ground burst: six pieces around each point, in this order.
struct GroundGroup {
    int32_t type;
    double x, y;
};
// Two piece types at two points, 430 and 520 on the same height, which makes 24 pieces in all at
// six per entry.
constexpr GroundGroup GROUND_BURST[] = {{33, 430, 620}, {33, 520, 620}, {51, 430, 620}, {51, 520, 620}};

struct Fragment {
    int32_t type;
    double x, y;
};
// The second row repeats the types and heights of the first, further right, so the debris lies in
// two matching heaps.
constexpr Fragment FALLEN_FRAGMENTS[] = {
    {143, 370, 579}, {37, 394, 571}, {82, 428, 573},  {106, 462, 586}, {355, 382, 604}, {141, 419, 626},
    {143, 596, 579}, {37, 560, 571}, {82, 520, 573}, {106, 494, 586}, {355, 544, 604}, {141, 500, 626},
};

} // namespace

// ---- State 1: wing beats in green ----

void Design_262_262_Boss03Behavior::_customEvent_State1()
{
    // Opens the green form directly and sets _WingsOpen to match. If the flag stayed false, the
    // first beat would try to open wings that are already open.
    later(300, [](WingBoss& me) {
        asBoss03(me)->_WingsOpen = true;
        me.animate("Transform_Green");
        me.grow(1.1, 0.3, Easing::elasticOut);
        me.later(300, [](WingBoss& m) { m.grow(1.0, 0.2, Easing::linear); });
        me._customEvent_FrameScaling();
        me.later(100, [](WingBoss& m) { m.greenLook(); });
    });
    stateLoop(WING_BEAT_MS, 1, [](WingBoss& me) { asBoss03(me)->wingBeat(); });
    // The first beat shuts the green form.
    warnBefore(WING_BEAT_MS + 300, 1);
}

// Opens or shuts by turns, with _WingsOpen as the memory between beats. The flag changes at the
// start of the beat, before the delayed form change.
void Design_262_262_Boss03Behavior::wingBeat()
{
    if (_WingsOpen) {
        _WingsOpen = false;
        _customEvent_CloseWingsTween();
        later(300, [](WingBoss& me) {
            // A hit within these 300 ms has already moved the state on, and this late step would
            // otherwise put the green form over the next one.
            if (!me.inState(1)) return;
            me.animate("Transform_Green");
            me.pupilsAlpha(0, 0);
            me.later(100, [](WingBoss& m) { m.animate("Closed"); });
        });
        return;
    }
    _WingsOpen = true;
    _customEvent_OpenWingsTween();
    // Set only on an opening beat, since the beat after it is the one that shuts: 4200 ms to that
    // beat plus its 300 ms.
    warnBefore(WING_BEAT_MS + 300, 1);
    later(300, [](WingBoss& me) { me.transform("Transform_Green", "Green", 1.0, 1.0); });
}

// ---- States 2 and 3: two forms in turn ----

// One form toggle now, the wing close `closeAfter` ms later and the closing step 300 ms after
// that, both only while the state holds.
void Design_262_262_Boss03Behavior::stateCycle(int state, double closeAfter)
{
    formToggle(state, state == 2);
    // Uses the same sum as the closing step below, so the warning and the shutting meet. With
    // closeAfter 1700 the tween starts at 1700 ms and the boss shuts at 2000. Change both sums
    // together.
    warnBefore(closeAfter + 300, state);
    later(closeAfter, [state](WingBoss& me) {
        if (me.inState(state)) asBoss03(me)->_customEvent_CloseWingsTween();
    });
    later(closeAfter + 300, [state](WingBoss& me) {
        if (me.inState(state)) me.closingStep(state);
    });
}

// The first form appears at 300 ms and shuts at 2300. The loop then opens the wings at 3700, shows
// the next form at 4000 and shuts it at 5700.
void Design_262_262_Boss03Behavior::_customEvent_State2()
{
    pupilsAlpha(0, 0);
    placePupils(HIGH_PLACEMENT);
    later(400, [](WingBoss& me) {
        me._customEvent_FrameScaling();
        me.stateLook(STATE2_COLOUR, "Blue");
    });
    later(300, [](WingBoss& me) { asBoss03(me)->stateCycle(2, 1700); });
    stateLoop(3700, 2, [](WingBoss& me) {
        asBoss03(me)->_customEvent_OpenWingsTween();
        // The wait of 300 ms lets the opening tween finish its dip before the form changes.
        // Counting the 1400 and the closing 300, a round ends 2000 ms after its beat, well inside
        // the 3700 ms period.
        me.later(300, [](WingBoss& m) { asBoss03(m)->stateCycle(2, 1400); });
    });
}

// Works like state 2 but on a shorter period. The first form shuts at 2600 ms, the loop opens the
// wings at 3430, and that form shuts 2300 ms later, at 5730.
void Design_262_262_Boss03Behavior::_customEvent_State3()
{
    _customEvent_FrameScaling();
    _CurrentBossStateB = randomInt(0, 1);
    later(300, [](WingBoss& me) {
        asBoss03(me)->_customEvent_GrowSelf();
        me.later(100, [](WingBoss& m) {
            m.stateLook(STATE3_COLOUR, "Green");
            m.pupilsScale(100);
            m.placePupils(HIGH_PLACEMENT);
        });
        asBoss03(me)->stateCycle(3, 2000);
    });
    stateLoop(3430, 3, [](WingBoss& me) {
        asBoss03(me)->_customEvent_OpenWingsTween();
        me.later(300, [](WingBoss& m) { asBoss03(m)->stateCycle(3, 1700); });
    });
}

// ---- State 4: breakable ----

void Design_262_262_Boss03Behavior::_customEvent_State4()
{
    // No loop and no closing step follow, so this form does not shut by itself; the boss waits in
    // state 4 for the hit that ChangeState sends to defeatStart.
    later(300, [](WingBoss& me) {
        me.animate("Transform_Breakable");
        asBoss03(me)->_customEvent_GrowSelf();
        me.later(100, [](WingBoss& m) {
            m._customEvent_FrameScaling();
            m.stateLook(STATE4_COLOUR, "Moving");
            m.animate("Breakable");
            m.pupilsAlpha(0, 0);
        });
    });
}

// ---- Defeat ----

void Design_262_262_Boss03Behavior::_customEvent_DestructionEvent()
{
    auto boss = ownActor();
    if (!boss) return;
    const terrain::BurstSpeeds speeds{_Direction2, _Offset, _MinimumSpeed, _MaximumSpeed};
    for (const GroundGroup& g : GROUND_BURST)
        terrain::burst(*boss, g.x, g.y, {.type = g.type, .grow = 2, .fade = true}, 6, speeds);
    // Creation may yield nothing, so the piece is tested before it is told to remove itself once
    // it leaves the screen.
    for (const Fragment& f : FALLEN_FRAGMENTS)
        if (auto piece = menu::createOnLayerOf(f.type, *boss, f.x, f.y)) piece->killSelfAfterLeavingScreen();
    butterflyRelease();
}

// Runs one second after the fifth hit, when the boss has faded, and gives the hero another second
// before he floats.
void Design_262_262_Boss03Behavior::_customEvent_Completed()
{
    setValueForScene(level::LEVEL_BEHAVIOR, "_Butterflies", Value(false));
    stopSoundOnChannel(menu::MUSIC_CHANNEL);
    later(1000, [](WingBoss& me) { asBoss03(me)->heroFloat(); });
    // Clears the push enemies still about. No new ones follow, because their timer stops itself in
    // state 5.
    for (const auto& enemy : menu::liveActorsOfType(PUSH_ENEMY_TYPE)) recycleActor(enemy);
    setBackground(STATE3_COLOUR);
    colourCycle();
}

// The hero floats to the middle of the view as it is now, spins, and the level is won.
void Design_262_262_Boss03Behavior::heroFloat()
{
    auto hero = _Player;
    if (!hero) {
        zorvane::lang::trace("Boss03Behavior: no hero to float; the level is won all the same");
        // Matches the length of the full sequence below, 3000 + 500 + 500 + 1930 + 500 = 6430 ms,
        // so the level is won at the same moment with or without a hero.
        later(6430, [](WingBoss&) { sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent_Boss"); });
        return;
    }
    ScaleUtils::scale("width", 100, *hero);
    // The target is the hero's top left corner, so half his size is taken off: with the view's
    // centre at x 480 and a hero 100 wide, he moves to 430. The flight takes 3 s, which the next
    // timer waits out.
    hero->moveTo(getScreenXCenter() - hero->getWidth() / 2, getScreenYCenter() - hero->getHeight() / 2, 3, Easing::quadInOut);
    later(3000, [](WingBoss& me) {
        // The hero is looked up and tested afresh in each step, so losing him midway skips his
        // animations but does not break the chain that ends the level.
        if (me._Player) me._Player->growTo(1, 1, 0.5, Easing::elasticOut);
        me.later(500, [](WingBoss& m) {
            if (m._Player) m._Player->setAnimation("Standing");
            m.later(500, [](WingBoss& m2) {
                m2.later(500, [](WingBoss&) { menu::playEffectIfOn(SPIN_SOUND); });
                if (m2._Player) m2._Player->setAnimation("Spinning");
                m2.later(1930, [](WingBoss& m3) {
                    if (m3._Player) m3._Player->setAnimation("Standing");
                    // Sent 8430 ms after the fifth hit: 1000 for the fade, 1000 before the float
                    // and 6430 from there.
                    m3.later(500, [](WingBoss&) { sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent_Boss"); });
                });
            });
        });
    });
}

} // namespace scripts::bosses::wing
