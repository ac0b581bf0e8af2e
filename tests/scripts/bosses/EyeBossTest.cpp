// The eye boss on a small arena: its pupil, patrol, spike-hole cycle, hits and stages, the win,
// the avalanches and what it does when the arena lacks an actor it uses.
#include "scripts/bosses/EyeBossGame.h"

#include "zorvane/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace eye_boss_test {

using eyetest::EyeGame;
using zorvane::lang::Value;

namespace {

using namespace eyetest;

// The holes (1 to 4) that show `animation` now.
std::set<int> holesShowing(EyeGame& g, const std::string& animation)
{
    std::set<int> found;
    for (int i = 0; i < 4; ++i)
        if (g.shown(HOLES[i]) == animation) found.insert(i + 1);
    return found;
}

} // namespace

// The pupil sits 17 px from the eye's centre toward the hero's last known centre; with the two
// centres alike it sits to the right. A half-faded hero is not seen: the last known centre stays.
TEST(EyeBossPupil, PointsAtTheHerosLastKnownCentre)
{
    struct Case {
        const char* name;
        double dx, dy;  // last known centre relative to the eye's
        double px, py;  // the pupil's centre relative to the eye's
    };
    const Case cases[] = {
        {"centred alike", 0, 0, 17, 0},   {"right", 120, 0, 17, 0},     {"below", 0, 60, 0, 17},
        {"up left", -30, -40, -10.2, -13.6}, {"left", -50, 0, -17, 0},
    };
    EyeGame g(arena(false));
    auto* eye = g.eye();
    ASSERT_NE(eye, nullptr);
    eye->_Floating = false;
    g.actor(HERO)->alpha = 0.5;
    g.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = g.actor(EYE);
        eye->_LastKnownPlayerX = a->getXCenter() + c.dx;
        eye->LastKnownPlayerY = a->getYCenter() + c.dy;
        g.step();
        EXPECT_NEAR(eye->_Pupil->getXCenter() - a->getXCenter(), c.px, 1e-9);
        EXPECT_NEAR(eye->_Pupil->getYCenter() - a->getYCenter(), c.py, 1e-9);
    }
    // Seen in full again, the hero's own centre is the one pointed at.
    auto hero = g.actor(HERO);
    hero->alpha = 1;
    g.step();
    EXPECT_EQ(eye->_LastKnownPlayerX, hero->getXCenter());
    EXPECT_EQ(eye->LastKnownPlayerY, hero->getYCenter());
    EXPECT_FALSE(eye->_Confused);
}

// The hero vanishing surprises the eye once: 1000 ms later the pupil stops following and
// stays put; he comes back and the eye takes him up again at once.
TEST(EyeBossPupil, LosesTheHeroOnceAndTakesHimUpAgain)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.wait(2200); // past the opening mouth sequence
    EXPECT_EQ(g.shown(MOUTH), "Smile");
    g.actor(HERO)->alpha = 0;
    g.step();
    EXPECT_TRUE(eye->_Confused);
    g.wait(500);
    EXPECT_EQ(g.shown(MOUTH), "Transition_A");
    g.wait(200);
    EXPECT_EQ(g.shown(MOUTH), "Surprised");
    g.wait(300);
    EXPECT_FALSE(eye->_FollowPlayer);
    g.actor(HERO)->alpha = 1;
    g.step();
    EXPECT_TRUE(eye->_FollowPlayer);
    g.wait(710);
    EXPECT_EQ(g.shown(MOUTH), "Smile");
}

// After its surprise the eye stops tracking and leaves the pupil where it was in the eye: the
// pupil keeps its offset from the eye's centre while the eye moves, and one that another step
// puts elsewhere (the stage change centres it) keeps its new place in the eye.
TEST(EyeBossPupil, APupilLeftWhereItWasMovesWithTheEye)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.wait(2200);
    g.actor(HERO)->alpha = 0;
    g.wait(1010);
    ASSERT_FALSE(eye->_FollowPlayer);
    // Moved by hand here, so its own float and patrol are stopped.
    eye->_Floating = eye->_Moving = false;
    auto a = g.actor(EYE);
    a->setXVelocity(0);
    a->setYVelocity(0);
    auto offset = [&] { return std::pair{eye->_Pupil->getXCenter() - a->getXCenter(), eye->_Pupil->getYCenter() - a->getYCenter()}; };
    const auto before = offset();
    a->setX(a->getX() + 60);
    a->setY(a->getY() - 25);
    g.step();
    EXPECT_NEAR(offset().first, before.first, 1e-9);
    EXPECT_NEAR(offset().second, before.second, 1e-9);
    eye->_Pupil->setXCenter(a->getXCenter());
    eye->_Pupil->setYCenter(a->getYCenter());
    g.step();
    a->setX(a->getX() - 40);
    g.step();
    EXPECT_NEAR(offset().first, 0, 1e-9);
    EXPECT_NEAR(offset().second, 0, 1e-9);
}

// Two equal patrol ends: after the first arrival every leg arrives in its first step and the
// eye pauses in the same place again and again. An eye beyond its goal drifts away for ever.
TEST(EyeBossPatrol, EqualEndsPauseInPlaceAndAnEyeBeyondItsGoalDriftsAway)
{
    {
        EyeGame g(arena(false));
        auto* eye = g.eye();
        eye->_Floating = false;
        eye->_PositionAx = eye->_PositionBx = 432;
        eye->_PauseSeconds = 0.1;
        eye->_Moving = true;
        std::vector<bool> legs;
        for (int i = 0; i < 60; ++i) {
            const bool before = eye->_NextPosLeft;
            g.step();
            if (eye->_NextPosLeft != before) legs.push_back(eye->_NextPosLeft);
            EXPECT_EQ(g.actor(EYE)->getX(), 432);
        }
        // One arrival every pause of 100 ms, each flipping the next leg's side.
        EXPECT_GE(legs.size(), 5u);
        for (std::size_t i = 1; i < legs.size(); ++i) EXPECT_NE(legs[i], legs[i - 1]);
    }
    {
        EyeGame g(arena(false));
        auto* eye = g.eye();
        eye->_Floating = false;
        eye->_PositionAx = 340;
        eye->_PositionBx = 400; // the eye stands at 432, past it
        eye->_NextPosLeft = false;
        eye->_Moving = true;
        g.wait(1000);
        EXPECT_GT(g.actor(EYE)->getX(), 432);
        EXPECT_TRUE(eye->_Moving);
        EXPECT_FALSE(eye->_Pausing);
    }
}

// Which holes one activation opens, by the stage and the pair flag: the main eye warns its
// pair at once, the simpler eye 1000 ms (stage 2) or 2000 ms (stage 3) later. Past the last
// stage no activation starts and the request stays.
TEST(EyeBossSpikeHoles, OpenTheHolesOfTheStageAndFlagAndNonePastTheLastStage)
{
    struct Case {
        bool simple;
        double stage;
        bool flag;
        double nextHole;
        double warnAfter;
        std::set<int> holes;
    };
    const Case cases[] = {
        {false, 2, false, 1, 0, {3, 4}}, {false, 2, true, 1, 0, {1, 2}},  {false, 3, false, 1, 0, {2, 3}},
        {false, 3, true, 1, 0, {1, 4}},  {false, 5, false, 1, 0, {}},     {true, 2, false, 1, 1000, {1, 3}},
        {true, 2, true, 1, 1000, {2, 4}}, {true, 3, false, 1, 2000, {2, 3, 4}}, {true, 3, false, 2, 2000, {1, 3, 4}},
        {true, 4, false, 1, 2000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.simple ? "simple" : "main") + " stage " + std::to_string(int(c.stage)) +
                     (c.flag ? " flag" : "") + " next hole " + std::to_string(int(c.nextHole)));
        EyeGame g(arena(c.simple));
        auto* eye = g.eye();
        eye->_BossStage = c.stage;
        eye->_BStage2SpikeHoleStage = c.flag;
        eye->_NextHole = c.nextHole;
        eye->_ReadyForNewSpikeHole = true;
        g.step();
        EXPECT_EQ(eye->_ReadyForNewSpikeHole, c.holes.empty());
        g.wait(c.warnAfter);
        EXPECT_EQ(holesShowing(g, "Empty_Warning"), c.holes);
    }
}

// Stage 1 of the main eye, step by step from the activation: each link of the chain is a timer
// started inside the one before, so it comes one logic step before the plain sum of delays.
TEST(EyeBossSpikeHoles, StageOneCyclesOneHoleEveryThreeSeconds)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.step();
    eye->_ReadyForNewSpikeHole = true;
    g.step();
    const double start = eyetest::clock;
    std::vector<std::pair<double, std::string>> seen;
    std::string last = g.shown(HOLES[0]);
    seen.emplace_back(0, last);
    while (eyetest::clock < start + 3100) {
        g.step();
        if (g.shown(HOLES[0]) != last) seen.emplace_back(eyetest::clock - start, last = g.shown(HOLES[0]));
    }
    const std::vector<std::pair<double, std::string>> expected = {
        {0, "Empty_Warning"}, {1000, "Out1"}, {1990, "Out2"}, {2280, "Out1"}, {2380, "Empty_Warning"}, {2770, "Empty"}};
    EXPECT_EQ(seen, expected);
    // The next activation started in the step that asked for it: hole 2 warns.
    EXPECT_EQ(g.shown(HOLES[1]), "Empty_Warning");
    EXPECT_EQ(eye->_NextHole, 3);
}

// Contacts of the hero less than 1000 ms apart are one hit; the stage rises 1300 ms after it.
TEST(EyeBossHits, TouchesWithinTheDebounceMakeOneHit)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.wait(200); // the eye has found the frame
    g.touchEye();
    EXPECT_EQ(g.shown(FRAME), "Pink");
    EXPECT_EQ(g.actor(HERO)->getValue("PlayerBehavior", "_MovingAnimation").toString(), "Running");
    g.wait(500);
    g.touchEye();
    g.wait(1000);
    // A contact of an actor outside group 0 is no hit.
    eye->_event_SelfPlayer(EyeGame::contact(g.actor(EYE), g.actor(MOUTH)));
    g.wait(500);
    EXPECT_EQ(g.timesOf("NewSpeed").size(), 1u);
    EXPECT_EQ(eye->_BossStage, 2);
}

// A touch after the hit's second but before the eye comes back in its next form, the hit having
// faded and shrunk it away (the body it leaves behind can hold a hero up), is no hit: the stage
// rises once, and the eye back in sight takes the next hit, here the winning one.
TEST(EyeBossHits, TheEyeAHitHasTakenAwayTakesNoHitUntilItComesBack)
{
    struct Case {
        bool simple;
        double stage; // the stage of the hit before the winning one
    };
    for (const Case& c : {Case{false, 3}, Case{true, 2}}) {
        SCOPED_TRACE(c.simple ? "simple" : "main");
        EyeGame g(arena(c.simple));
        auto* eye = g.eye();
        g.wait(200);
        eye->_BossStage = c.stage;
        g.touchEye();
        g.wait(1100);
        g.touchEye();
        g.wait(3000);
        EXPECT_EQ(eye->_BossStage, c.stage + 1);
        EXPECT_EQ(g.timesOf("NewSpeed").size(), 1u);
        EXPECT_TRUE(g.timesOf("LevelCompleted").empty());
        g.touchEye();
        g.step();
        EXPECT_EQ(g.timesOf("LevelCompleted").size(), 1u);
        EXPECT_TRUE(eye->_SelfKilled);
        EXPECT_EQ(g.shown(FRAME), "Yellow");
    }
}

// The final hit: `LevelCompleted` at once, `EndEvent` at 1500 ms, `GoalEvent_Boss` at 7330 ms;
// the hero loses his fixtures and touches nothing any more.
TEST(EyeBossHits, TheFinalHitEndsTheFightOnTime)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.step();
    eye->_BossStage = 4;
    const double hitAt = eyetest::clock;
    g.touchEye();
    EXPECT_EQ(g.actor(HERO)->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 40);
    g.wait(7400);
    ASSERT_EQ(g.timesOf("LevelCompleted").size(), 1u);
    EXPECT_EQ(g.timesOf("LevelCompleted")[0], hitAt);
    ASSERT_EQ(g.timesOf("EndEvent").size(), 1u);
    EXPECT_NEAR(g.timesOf("EndEvent")[0] - hitAt, 1500, 10);
    ASSERT_EQ(g.timesOf("GoalEvent_Boss").size(), 1u);
    EXPECT_NEAR(g.timesOf("GoalEvent_Boss")[0] - hitAt, 7330, 10);
    EXPECT_TRUE(g.timesOf("NewSpeed").empty());
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10);
    // No avalanche follows the final hit, and the holes stay shut.
    EXPECT_FALSE(eye->_AvalancheIsActive);
    EXPECT_FALSE(eye->_ReadyForNewSpikeHole);
}

// Big spikes and holes: the main eye kills on any touch, once per second; the simpler eye's
// spike breaks when landed on and kills when touched from the side.
TEST(EyeBossHits, BigSpikesKillOrBreak)
{
    {
        EyeGame g(arena(false));
        auto* eye = g.eye();
        g.step();
        auto hero = g.actor(HERO), hole = g.actor(HOLES[0]);
        eye->_event_PlayerBigSpike(EyeGame::contact(hero, hole));
        eye->_event_ActorType(EyeGame::contact(hero, hole));
        EXPECT_EQ(g.timesOf("KilledByMovSpike").size(), 1u);
        g.wait(1000);
        eye->_event_ActorType(EyeGame::contact(hero, hole));
        EXPECT_EQ(g.timesOf("KilledByMovSpike").size(), 2u);
    }
    {
        EyeGame g(arena(true));
        auto* eye = g.eye();
        g.step();
        auto hero = g.actor(HERO), hole = g.actor(HOLES[1]);
        eye->_event_PlayerBigSpike(EyeGame::contact(hero, hole, true));
        EXPECT_TRUE(g.timesOf("KilledByMovSpike").empty());
        EXPECT_TRUE(eye->_BigSpikeKilled1);
        EXPECT_TRUE(eye->_NoSpikesActive);
        EXPECT_EQ(zorvane::Engine::STEP_SIZE, 30);
        EXPECT_EQ(g.shown(HOLES[1]), "Empty_Warning");
        g.wait(500);
        EXPECT_EQ(g.shown(HOLES[1]), "Empty");
        g.wait(600);
        eye->_event_PlayerBigSpike(EyeGame::contact(hero, hole, false));
        EXPECT_EQ(g.timesOf("KilledByMovSpike").size(), 1u);
        EXPECT_TRUE(eye->_BigSpikeKilled1);
        g.wait(9000);
        EXPECT_FALSE(eye->_BigSpikeKilled1);
    }
}

// A front avalanche drops its meteors in columns 373, 451 and 532, never the same column twice
// in a row, starting in the column `_MeteorLaunchPos` names (any other value than 1 and 2: 532):
// 6 meteors for the main eye, 12 for the simpler one.
TEST(EyeBossAvalanches, MeteorsFallInColumnsWithoutRepeats)
{
    struct Case {
        bool simple;
        double launchPos;
        double firstX;
        std::size_t count;
    };
    for (const Case& c : {Case{false, 1, 373, 6}, Case{false, 2, 451, 6}, Case{false, 4, 532, 6}, Case{true, 1, 373, 12}}) {
        SCOPED_TRACE(std::to_string(c.simple) + " " + std::to_string(c.launchPos));
        EyeGame g(arena(c.simple));
        auto* eye = g.eye();
        g.step();
        eye->_MeteorLaunchPos = c.launchPos;
        eye->_customEvent_ActivateAvalanche();
        std::vector<double> columns;
        double counted = 0;
        while (eyetest::clock < 15000) {
            g.step();
            if (eye->_NumberOfMeteors != counted) {
                counted = eye->_NumberOfMeteors;
                columns.push_back(eye->_MeteorLaunchX);
            }
        }
        ASSERT_EQ(columns.size(), c.count);
        EXPECT_EQ(columns[0], c.firstX);
        for (std::size_t i = 1; i < columns.size(); ++i) {
            EXPECT_NE(columns[i], columns[i - 1]);
            EXPECT_TRUE(columns[i] == 373 || columns[i] == 451 || columns[i] == 532) << columns[i];
        }
        EXPECT_FALSE(eye->_AvalancheIsActive);
    }
}

// The side avalanches say `CreateSnowball` to the cannons: the upper two take turns (two
// shots), or lower and upper pairs take turns (three shots, the first and third from one pair).
TEST(EyeBossAvalanches, SideAvalanchesFireTheCannonsByTurns)
{
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "side avalanche 2" : "side avalanche");
        EyeGame g(arena(false));
        auto* eye = g.eye();
        g.step();
        const double start = eyetest::clock;
        if (second) eye->_customEvent_ActivateSideAvalanche2();
        else eye->_customEvent_ActivateSideAvalanche();
        g.wait(14000);
        std::vector<std::pair<int, double>> shots;
        for (const auto& t : eyetest::told) {
            if (t.rfind("shot ", 0) != 0) continue;
            const auto at = t.rfind('@');
            shots.emplace_back(std::stoi(t.substr(5, at - 5)), std::stod(t.substr(at + 1)) - start);
        }
        auto upper = [](int id) { return id == UP_LEFT || id == UP_RIGHT; };
        if (!second) {
            ASSERT_EQ(shots.size(), 2u);
            EXPECT_EQ(shots[0].second, 500);
            EXPECT_NEAR(shots[1].second, 4000, 10);
            EXPECT_TRUE(upper(shots[0].first) && upper(shots[1].first));
            EXPECT_NE(shots[0].first, shots[1].first);
        } else {
            ASSERT_EQ(shots.size(), 3u);
            EXPECT_EQ(shots[0].second, 1000);
            EXPECT_NEAR(shots[1].second, 4500, 10);
            EXPECT_NEAR(shots[2].second, 8000, 10);
            EXPECT_EQ(upper(shots[0].first), upper(shots[2].first));
            EXPECT_NE(upper(shots[0].first), upper(shots[1].first));
        }
    }
}

// At 12200 ms into side avalanche 2 the mood chain's "Transition_A" and the close's "Surprised"
// fall due together; the mood chain's comes first, so the mouth shows "Surprised" until the
// close's "Transition_C" at 12500 (each one step early for its nesting).
TEST(EyeBossAvalanches, TheMouthWhereTheTwoChainsMeetShowsSurprised)
{
    EyeGame g(arena(false));
    auto* eye = g.eye();
    g.wait(2200);
    const double start = eyetest::clock;
    eye->_customEvent_ActivateSideAvalanche2();
    g.until(start + 11990);
    EXPECT_EQ(g.shown(MOUTH), "Smile");
    g.step();
    EXPECT_EQ(g.shown(MOUTH), "Transition_A"); // the close, at 12000
    g.until(start + 12180);
    EXPECT_EQ(g.shown(MOUTH), "Transition_A"); // the mood chain's, the same look
    g.step();
    EXPECT_EQ(g.shown(MOUTH), "Surprised");
    g.until(start + 12480);
    EXPECT_EQ(g.shown(MOUTH), "Surprised");
    g.step();
    EXPECT_EQ(g.shown(MOUTH), "Transition_C");
}

// An arena without its hero, mouth, frame, holes or cannons: the eye traces what it misses and
// plays on: set-up, the spike cycle, every avalanche, a hit and the win.
TEST(EyeBossMissingActors, AreTracedAndSkipped)
{
    std::vector<int> missing = {MOUTH, FRAME, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT};
    missing.insert(missing.end(), std::begin(HOLES), std::end(HOLES));
    for (bool withHero : {false, true}) {
        SCOPED_TRACE(withHero ? "with the hero" : "without the hero");
        auto leaveOut = missing;
        if (!withHero) leaveOut.push_back(HERO);
        EyeGame g(arena(false, leaveOut));
        auto* eye = g.eye();
        ASSERT_NE(eye, nullptr);
        eye->_ReadyForNewSpikeHole = true;
        eye->_Moving = true;
        g.wait(3500);
        eye->_customEvent_ActivateSideAvalanche();
        eye->_customEvent_ActivateSideAvalanche2();
        eye->_customEvent_ActivateAvalanche();
        g.wait(14000);
        EXPECT_TRUE(g.game->traces.contains("_IceCanonUpRight holds no actor"));
        EXPECT_TRUE(g.game->traces.contains("the scene holds no mouth"));
        if (withHero) {
            g.touchEye();
            g.wait(3000);
            eye->_BossStage = 4;
            g.touchEye();
            g.wait(7400);
            EXPECT_EQ(g.timesOf("GoalEvent_Boss").size(), 1u);
        } else {
            EXPECT_TRUE(g.game->traces.contains("the scene holds no hero"));
        }
    }
}

} // namespace eye_boss_test
