// The wing boss's level (scene 38) and the kamikaze wing boss's bench (scene 44) played through
// the engine with fixed 10 ms frames, a seeded random source and the mouse as the finger: taps on
// the spring under the boss, while it shows a form that takes a hit, throw the hero into it;
// push enemies are popped by a tap as soon as they come into view. A second run replays the
// first one's touches at their frames and ends alike.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/HitMarksShown.h"
#include "scripts/level/Playthrough.h"

#include "scripts/bosses/BossHitMarks.h"
#include "scripts/bosses/wing/WingSceneDecor.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/level/BandPulse.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace level_boss_three_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// Placed actors of scenes 38 and 44.
constexpr int SPRING = 2, BOSS = 5;
constexpr int PAGE = 16;
// The view shows scene x 320 to 640 and y 360 to 840. The spring's screen point is the boss's:
// by the right wall in the level, in the middle on the bench.
constexpr double VIEW_X = 320, VIEW_Y = 360;
constexpr double SPRING_Y = 424;
constexpr double PAUSE_AT[] = {256, 34};
constexpr double EXIT_AT[] = {160, 290};
constexpr int PUSH_ENEMY = 394, BROKEN_WINGS = 400;
// The red form of the second attack state takes no hit: a throw onto it only pulses the frame.
const std::set<std::string> HITTABLE = {"Yellow", "Green", "Half_A", "Half_B", "Breakable"};

struct Boss {
    const char* behavior;
    double lastState;
    double springX;
    bool saysHit; // every hit shows "HIT!" (the kamikaze variant keeps its form at a hit)
};

double bossState(LevelRun& run, const Boss& boss)
{
    auto b = run.engine().getActor(BOSS);
    return b ? b->getValue(boss.behavior, "_CurrentBossState").asDouble() : -1;
}

// Where a finger goes next: a push enemy in view, else the spring when the hero stands on it
// under a boss that takes a hit now; none when neither.
std::optional<std::pair<double, double>> nextTouch(LevelRun& run, const Boss& boss)
{
    for (const auto& e : scripts::menu::liveActorsOfType(PUSH_ENEMY)) {
        const double x = e->getXCenter() - VIEW_X;
        if (x >= 8 && x <= 312 && e->getValue("PushEnemyBehavior", "_Active").asBool()) return std::pair{x, e->getYCenter() - VIEW_Y};
    }
    auto spring = run.engine().getActor(SPRING);
    auto b = run.engine().getActor(BOSS);
    if (!spring || !b || spring->getAnimation() != "SteppedOn") return std::nullopt;
    if (!HITTABLE.count(b->getAnimation()) || b->getValue(boss.behavior, "_EyeJustHit").asBool()) return std::nullopt;
    return std::pair{boss.springX, SPRING_Y};
}

// What the player sees where the boss is says "HIT!": the boss's own look, or the look of the
// broken wings drawn over it there (they come out of the beaten boss).
bool saysHit(LevelRun& run)
{
    auto boss = run.engine().getActor(BOSS);
    if (!boss) return false;
    ActorPtr shown = boss;
    for (const auto& wings : scripts::menu::liveActorsOfType(BROKEN_WINGS)) {
        const bool over = wings->getLayerID() == boss->getLayerID() && wings->getZIndex() > shown->getZIndex();
        const bool there = std::abs(wings->getX() - boss->getX()) < 1 && std::abs(wings->getY() - boss->getY()) < 1;
        if (over && there && wings->alpha > 0) shown = wings;
    }
    const auto* look = zorvane::testsupport::shownAnimation(*shown);
    return look && look->label == "HIT!";
}

// Plays until the boss is beaten (or has reached state `upTo`): keyed to `nextTouch` on a first
// run, at the recorded frames on a replay (where the state then at each frame gives the same
// place). Every hit of a boss that says so shows "HIT!" in the step it lands.
void fight(LevelRun& run, const std::vector<int>& replay, const Boss& boss, std::optional<double> upTo = std::nullopt)
{
    std::size_t next = 0;
    while (bossState(run, boss) < upTo.value_or(boss.lastState)) {
        if (replay.empty()) {
            ASSERT_TRUE(run.until([&] { return run.lifted() && nextTouch(run, boss); }, 6000)) << "touch " << next;
        } else {
            ASSERT_LT(next, replay.size());
            ASSERT_TRUE(run.until([&] { return run.frameNo >= replay[next]; }, 12000));
        }
        auto at = nextTouch(run, boss);
        ASSERT_TRUE(at) << "touch " << next;
        const double state = bossState(run, boss);
        run.touch(at->first, at->second);
        ++next;
        ASSERT_TRUE(run.until([&] { return run.lifted(); }, 10));
        // A throw lands, or has missed 1.5 s on, before the spring is tapped again.
        if (at->first != boss.springX || at->second != SPRING_Y) continue;
        if (run.until([&] { return bossState(run, boss) != state; }, 150) && boss.saysHit) {
            EXPECT_TRUE(saysHit(run)) << "hit " << state + 1 << " on " << run.engine().getActor(BOSS)->getAnimation();
        }
    }
}

// The spring's trigger across the scene (x 563 to 587): a tap throws the hero only while his box
// reaches into it.
constexpr double SPRING_TRIGGER_LEFT = 563, SPRING_TRIGGER_RIGHT = 587;

// Whether a contact between the two actors stands now, as the physics reports it to them.
bool touches(zorvane::models::Actor& a, zorvane::models::Actor& b)
{
    const physics::BodyOwner* other = &b;
    return std::any_of(a.collisions.begin(), a.collisions.end(), [&](const auto& entry) {
        const auto& c = entry.second;
        return c && (c->otherActor == other || c->thisActor == other);
    });
}

// The colour a player names on seeing a fill: its hue, or grey and white when it has little.
std::string colourName(uint32_t argb)
{
    const double r = ((argb >> 16) & 0xFF) / 255.0, g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    if (span < 0.15) return hi > 0.85 ? "white" : "grey";
    double hue = hi == r ? 60 * (g - b) / span : hi == g ? 60 * (2 + (b - r) / span) : 60 * (4 + (r - g) / span);
    if (hue < 0) hue += 360;
    if (hue < 15 || hue >= 345) return hi < 0.8 ? "brick red" : "red";
    if (hue < 45) return "orange";
    if (hue < 70) return "yellow";
    if (hue < 150) return "green";
    if (hue < 200) return "teal";
    if (hue < 260) return "blue";
    return hue < 300 ? "purple" : "pink";
}

// The boss's open form (the creature, or the red block that stands in for it) and its colour;
// "shut" in the grey forms between them.
std::string openForm(LevelRun& run)
{
    auto b = run.engine().getActor(BOSS);
    static const std::set<std::string> OPEN = {"Yellow", "Green", "Red", "Half_A", "Half_B", "Breakable"};
    if (!b || !OPEN.count(b->getAnimation())) return "shut";
    const auto* look = zorvane::testsupport::shownAnimation(*b);
    return b->getAnimation() + " " + (look ? colourName(look->colour) : "unseen");
}

levelrun::Watched watched(LevelRun& run, const Boss& boss)
{
    auto b = run.engine().getActor(BOSS);
    return {{"boss state", std::to_string(bossState(run, boss))},
            {"boss form", openForm(run)},
            {"push enemies", std::to_string(scripts::menu::liveActorsOfType(PUSH_ENEMY).size())},
            {"goal events", Script::getValueForScene("LevelBehavior", "_LevelFinished").toString()}};
}

constexpr Boss WING = {"Boss03Behavior", 5, 256, true};
constexpr Boss KAMIKAZE = {"Boss03KamikazeBehavior", 4, 160, false};

Playthrough playWingBoss(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return watched(run, WING); });
    fight(run, replay, WING);
    EXPECT_EQ(bossState(run, WING), 5);
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    // The flowers fade at once; the decor stands gathered 5 s on, much of it on the view, which
    // still shows between its pieces, and the arena's bush, stone, small piece and pillar, each of
    // a type the beaten boss fades, are gone.
    auto flower = run.engine().getActor(230);
    EXPECT_TRUE(run.until([&] { return flower && flower->alpha == 0; }, 60));
    run.until([] { return false; }, 500);
    auto decor = run.engine().getActor(128);
    EXPECT_TRUE(decor && decor->getX() == 405 && decor->getY() == 610);
    std::vector<ActorPtr> gathered;
    for (const auto& move : scripts::bosses::wing::DECOR_GATHERING)
        if (auto piece = run.engine().getActor(move.id)) gathered.push_back(piece);
    const levelrun::Box view = levelrun::view();
    EXPECT_GE(std::count_if(gathered.begin(), gathered.end(), [&](const ActorPtr& a) { return levelrun::drawnOnStage(*a).overlaps(view); }), 30);
    EXPECT_LT(levelrun::shareOfViewCovered(gathered), 0.25) << "most of the view shows between the gathered decor";
    for (const int piece : {10, 11, 12, 13}) {
        auto faded = run.engine().getActor(piece);
        EXPECT_TRUE(faded && faded->alpha == 0) << "arena piece " << piece << " still shows";
    }
    EXPECT_TRUE(run.until([&] { return Script::getValueForScene("LevelBehavior", "_LevelFinished").asBool(); }, 400));
    EXPECT_TRUE(run.until([&] { return run.scene() != 38; }, 3000));
    levelrun::finish(run, result);
    return result;
}

Playthrough playBench(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return watched(run, KAMIKAZE); });
    fight(run, replay, KAMIKAZE);
    EXPECT_EQ(bossState(run, KAMIKAZE), 4);
    // The butterflies of its end, then the player leaves by the pause menu.
    EXPECT_TRUE(run.until([&] { return !scripts::menu::liveActorsOfType(371).empty(); }, 500));
    run.until([] { return false; }, 300);
    EXPECT_FALSE(Script::getValueForScene("LevelBehavior", "_LevelFinished").asBool());
    run.touch(PAUSE_AT[0], PAUSE_AT[1]);
    EXPECT_TRUE(run.until([&] { return run.engine().isPaused(); }, 20));
    run.until([] { return false; }, 50);
    run.touch(EXIT_AT[0], EXIT_AT[1]);
    EXPECT_TRUE(run.until([&] { return run.scene() == PAGE; }, 200));
    EXPECT_FALSE(run.engine().isPaused());
    levelrun::finish(run, result);
    return result;
}

} // namespace

// Five spring throws into the boss in its hittable forms beat it, each showing "HIT!" (the fifth
// on the broken wings over the fading boss); the push enemies are popped on the way. The defeat fades the arena's decor, says `GoalEvent_Boss` once, the level is saved as
// won with the fifth world's arrow open, and the level controller takes the player back to the page.
TEST(LevelBossThree, FiveSpringThrowsBeatTheWingBossWithAMouseAndASecondRunEndsAlike)
{
    auto runs = levelrun::playTwice(38, playWingBoss);
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    for (const char* seen : {" boss state 1.000000", " boss state 5.000000", " goal events true"})
        EXPECT_TRUE(levelrun::showed(first, seen)) << seen;
    EXPECT_NE(first.savedLevels.find("Level_Boss_03=2,5;"), std::string::npos) << first.savedLevels;
    EXPECT_NE(first.saveFile.find("\"ArrowButtonOpen04\":true"), std::string::npos);
    levelrun::expectSameRuns(first, second);
    // The colours the README names for the open forms of each stage: yellow until the first hit,
    // green after it, brick red and yellow in turn after the second, teal and pink in turn after
    // the third (the fight's throw may land on the first of them), orange after the fourth.
    std::map<int, std::set<std::string>> forms;
    int state = 0;
    for (const std::string& e : first.events) {
        if (const auto at = e.find(" boss state "); at != std::string::npos) state = std::stoi(e.substr(at + 12));
        if (const auto at = e.find(" boss form "); at != std::string::npos && e.substr(at + 11) != "shut") forms[state].insert(e.substr(at + 11));
    }
    using Forms = std::set<std::string>;
    EXPECT_EQ(forms[0], (Forms{"Yellow yellow"}));
    EXPECT_EQ(forms[1], (Forms{"Green green"}));
    EXPECT_EQ(forms[2], (Forms{"Red brick red", "Yellow yellow"}));
    EXPECT_FALSE(forms[3].empty());
    for (const std::string& form : forms[3]) EXPECT_TRUE(form == "Half_A teal" || form == "Half_B pink") << form;
    EXPECT_EQ(forms[4], (Forms{"Breakable orange"}));
}

// The row of five marks over the boss counts its hits: all lit as the fight opens, one more put
// out in the step of each hit, whatever form the boss shows. It hangs in the view over the boss,
// behind it and clear of the spring and the push enemies' lane. A death starts the fight again
// from zero hits, and the row shows all five lit again.
TEST(LevelBossThree, TheRowOverTheBossPutsOutOneMarkAHitAndAFightStartedAgainShowsThemAllLit)
{
    LevelRun run(38);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto row = scripts::menu::lastLiveActorOfType(scripts::bosses::BOSS_HIT_MARKS_TYPE);
    ASSERT_TRUE(row) << "the arena holds the row";
    EXPECT_EQ(levelrun::marksPutOut(), 0);
    const levelrun::Box drawn = levelrun::drawnOnStage(*row), view = levelrun::view();
    EXPECT_TRUE(drawn.left >= view.left && drawn.right <= view.right && drawn.top >= view.top && drawn.bottom <= view.bottom);
    auto boss = run.engine().getActor(BOSS), spring = run.engine().getActor(SPRING);
    ASSERT_TRUE(boss && spring);
    EXPECT_LT(drawn.bottom, boss->getYCenter() - boss->getHeight() * 1.25 / 2) << "clear of the boss at its largest";
    EXPECT_GT(boss->getLayerOrder(), row->getLayerOrder()) << "the boss is drawn over it";
    EXPECT_FALSE(drawn.overlaps(levelrun::drawnOnStage(*spring)));
    EXPECT_LT(drawn.bottom, 620) << "above the push enemies' lane";
    // Two hits, then a death.
    for (int hit = 1; hit <= 2; ++hit) {
        fight(run, {}, WING, hit);
        ASSERT_EQ(bossState(run, WING), hit) << "the hit came";
        EXPECT_EQ(levelrun::marksPutOut(), hit);
    }
    auto first = run.hero();
    ASSERT_TRUE(first);
    first->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first && run.scene() == 38; }, 300)) << "the scene reloads";
    EXPECT_EQ(bossState(run, WING), 0) << "the fight starts again";
    EXPECT_EQ(levelrun::marksPutOut(), 0) << "all five lit";
    for (int hit = 1; hit <= 5; ++hit) {
        fight(run, {}, WING, hit);
        ASSERT_EQ(bossState(run, WING), hit) << "the hit came";
        EXPECT_EQ(levelrun::marksPutOut(), hit);
    }
}

// The speed-up's pulse of the frame's band is the speed-up's alone: when the last attack state
// turns the frame "Moving", the band the top speed stage shows in levels, nothing pulses over it
// and the frame shows its plain band, no flash that would read as a hit.
TEST(LevelBossThree, TheFramesMovingLookInTheLastAttackStateShowsNoPulse)
{
    LevelRun run(38);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    fight(run, {}, WING, 4);
    ASSERT_EQ(bossState(run, WING), 4) << "the fourth hit came";
    auto frame = scripts::menu::lastLiveActorOfType(scripts::menu::FRAME_TYPE);
    ASSERT_TRUE(frame);
    auto breakable = [&] { return run.engine().getActor(BOSS)->getAnimation() == "Breakable"; };
    ASSERT_TRUE(run.until([&] { return breakable() && frame->getAnimation() == "Moving"; }, 300)) << "the last state's look came";
    for (int f = 0; f < 100 && breakable(); ++f) {
        EXPECT_FALSE(scripts::menu::lastLiveActorOfType(scripts::level::BAND_PULSE_TYPE)) << "a pulse at frame " << run.frameNo;
        const auto* look = zorvane::testsupport::shownAnimation(*frame);
        ASSERT_TRUE(look);
        EXPECT_NE(look->look, "flash");
        run.frame();
    }
}

// The kamikaze bench: four throws beat the boss; the win is saved with the arrow open, no goal is
// said, and the pause menu's Exit leaves for the page.
TEST(LevelBossThree, TheKamikazeBenchTakesFourThrowsAndIsLeftByThePauseMenusExit)
{
    auto runs = levelrun::playTwice(44, playBench);
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_TRUE(levelrun::showed(first, " boss state 4.000000"));
    EXPECT_NE(first.saveFile.find("\"ArrowButtonOpen04\":true"), std::string::npos);
    EXPECT_NE(first.saveFile.find("\"Level_Bench_44\":\"2,"), std::string::npos) << first.saveFile;
    EXPECT_TRUE(levelrun::showed(first, " scene 16"));
    levelrun::expectSameRuns(first, second);
}

// Every spring tap the fight needs has a window of at least 0.4 s (40 logic steps at the speeds
// he has there, which rise with each hit): the spring stands by the right wall, so he turns on it
// and stays over it twice as long. A window opens as he steps onto the spring while the boss
// shows a form that takes a hit, however long it has shown; the fight is won with each throw
// tapped the moment its window opens, and with each tapped 39 steps later whatever the boss
// shows by then (a form that began its closing warning meanwhile blinks long enough to take the
// throw). Every spring tap is a hit.
TEST(LevelBossThree, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    for (const levelrun::WindowEnd& end : levelrun::WINDOW_ENDS) {
        SCOPED_TRACE(end.name);
        LevelRun run(38);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto spring = run.engine().getActor(SPRING);
        ASSERT_TRUE(spring);
        bool wasOn = false;
        int hits = 0, waitUntil = -1;
        for (int f = 0; f < 40000 && bossState(run, WING) < WING.lastState; ++f) {
            const auto at = nextTouch(run, WING);
            const bool onSpring = spring->getAnimation() == "SteppedOn";
            const bool springTap = at && at->first == WING.springX && at->second == SPRING_Y;
            if (onSpring && !wasOn && springTap) waitUntil = run.frameNo + end.lateBy;
            wasOn = onSpring;
            if (at && !springTap && run.lifted()) {
                run.touch(at->first, at->second);
            } else if (waitUntil >= 0 && run.frameNo >= waitUntil && run.lifted()) {
                waitUntil = -1;
                EXPECT_TRUE(onSpring) << "he left the spring within " << end.lateBy << " steps, at frame " << run.frameNo;
                const double state = bossState(run, WING);
                const std::string shown = run.engine().getActor(BOSS)->getAnimation();
                run.touch(WING.springX, SPRING_Y);
                EXPECT_TRUE(run.until([&] { return bossState(run, WING) == state + 1; }, 150))
                    << "tap at frame " << run.frameNo << " in state " << state << " on " << shown;
                ++hits;
            }
            run.frame();
        }
        EXPECT_EQ(bossState(run, WING), WING.lastState);
        EXPECT_EQ(hits, 5);
        EXPECT_FALSE(run.heroValue("_Killed").asBool());
    }
}

// In every stage that shuts its open form again (the idle one and the first three attack
// states; the breakable form of the last stays until it is hit), a throw tapped 39 steps after
// the last step that showed the open form, without its closing warning, still hits: the warning
// blinks long enough for a throw started on the cue a 0.4 s tap late. The hero is put on the
// spring for the tap wherever his walk has taken him; push enemies are popped on the way.
TEST(LevelBossThree, ThrowsTappedAtTheLateEndOfEachStagesOpenFormStillHit)
{
    const std::set<std::string> OPEN = {"Yellow", "Green", "Half_A", "Half_B"};
    constexpr int LATE_BY = 39;
    // The middle of the spring's trigger, in the scene.
    constexpr double SPRING_MIDDLE = 575;
    LevelRun run(38);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto boss = run.engine().getActor(BOSS);
    ASSERT_TRUE(boss);
    std::string form = boss->getAnimation();
    int tapAt = -1;
    std::set<double> lateHits;
    while (bossState(run, WING) < 4 && run.frameNo < 30000) {
        const std::string now = boss->getAnimation();
        // A hit's own form change is no shutting.
        const bool justHit = boss->getValue(WING.behavior, "_EyeJustHit").asBool();
        if (now != form && OPEN.count(form) && !justHit && tapAt < 0) tapAt = run.frameNo - 1 + LATE_BY;
        form = now;
        // The finger stays free for the throw.
        const auto at = nextTouch(run, WING);
        const bool nearThrow = tapAt >= 0 && run.frameNo >= tapAt - 10;
        if (at && at->first != WING.springX && run.lifted() && !nearThrow) run.touch(at->first, at->second);
        if (tapAt >= 0 && run.frameNo >= tapAt) {
            ASSERT_TRUE(run.lifted());
            EXPECT_EQ(run.frameNo, tapAt);
            auto hero = run.hero();
            ASSERT_TRUE(hero);
            hero->setX(SPRING_MIDDLE - hero->getWidth() / 2);
            const double state = bossState(run, WING);
            run.touch(WING.springX, SPRING_Y);
            EXPECT_TRUE(run.until([&] { return bossState(run, WING) == state + 1; }, 150))
                << "the throw tapped at frame " << tapAt << " in state " << state << " met " << boss->getAnimation();
            lateHits.insert(state);
            tapAt = -1;
            form = boss->getAnimation();
            continue;
        }
        run.frame();
    }
    EXPECT_EQ(lateHits, (std::set<double>{0, 1, 2, 3}));
    EXPECT_TRUE(run.until([&] { return boss->getAnimation() == "Breakable"; }, 200));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
}

// In the second attack state the boss turns red between its yellow turns: the red form, and its
// closing warning, take no hit. Tapped while he stands on the spring with the red form on, the
// throw carries him off the spring and up against the red body; the state stays, no debounce
// starts, he bounces back down, and the next yellow form still takes the next throw.
TEST(LevelBossThree, AThrowOntoTheRedFormMeetsItsBodyButIsNoHit)
{
    LevelRun run(38);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto boss = run.engine().getActor(BOSS);
    auto spring = run.engine().getActor(SPRING);
    ASSERT_TRUE(boss && spring);
    auto popEnemies = [&] {
        const auto at = nextTouch(run, WING);
        if (at && at->first != WING.springX && run.lifted()) run.touch(at->first, at->second);
    };
    // Two hits, then the red form over him as he stands well inside the spring's trigger, so
    // that the tap finds him there.
    fight(run, {}, WING, 2);
    ASSERT_EQ(bossState(run, WING), 2);
    auto hero = run.hero();
    ASSERT_TRUE(hero);
    auto redOverHim = [&] {
        const bool inTrigger = hero->getXCenter() > SPRING_TRIGGER_LEFT + 6 && hero->getXCenter() < SPRING_TRIGGER_RIGHT - 6;
        return boss->getAnimation() == "Red" && inTrigger && run.heroValue("_OnGround").asBool() && run.lifted() &&
               !boss->getValue(WING.behavior, "_EyeJustHit").asBool();
    };
    ASSERT_TRUE(run.until([&] { popEnemies(); return redOverHim(); }, 3000)) << "the red form never came while he stood on the spring";
    const double floorY = hero->getY();
    run.touch(WING.springX, SPRING_Y);
    // The throw: off the spring, on his way up.
    ASSERT_TRUE(run.until([&] { return hero->getYVelocity() < 0 && hero->getY() < floorY - 10; }, 10)) << "he never left the spring";
    // He meets the boss's body, which shows the red form.
    std::string metOn;
    ASSERT_TRUE(run.until([&] {
        if (touches(*boss, *hero)) metOn = boss->getAnimation();
        return !metOn.empty();
    }, 60)) << "the throw never reached the boss";
    EXPECT_TRUE(metOn == "Red" || metOn == "Red_Closing") << metOn;
    // From below: his head at the body's lower edge.
    EXPECT_NEAR(hero->getY(), boss->getY() + boss->getHeight(), 3);
    // No hit: the state stays, no debounce, and he comes back down.
    for (int f = 0; f < 120; ++f) {
        run.frame();
        if (bossState(run, WING) != 2 || boss->getValue(WING.behavior, "_EyeJustHit").asBool()) {
            ADD_FAILURE() << "a hit at frame " << run.frameNo << " on " << boss->getAnimation();
            break;
        }
    }
    EXPECT_GT(hero->getY(), floorY - 40) << "he did not come back down";
    // The yellow form that follows takes the next throw.
    ASSERT_TRUE(run.until([&] {
        popEnemies();
        return boss->getAnimation() == "Yellow" && spring->getAnimation() == "SteppedOn" && run.lifted();
    }, 3000));
    run.touch(WING.springX, SPRING_Y);
    EXPECT_TRUE(run.until([&] { return bossState(run, WING) == 3; }, 150));
    EXPECT_TRUE(saysHit(run));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
}

} // namespace level_boss_three_play_test

