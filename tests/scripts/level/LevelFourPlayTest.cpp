// Level 4, the devices that act on the hero, played through the engine with fixed 10 ms frames
// and a seeded random source: touches keyed to what the hero does, recorded by frame and
// replayed; and the pause menu's Restart and Exit, in level 4 and in level 1.
#include "scripts/level/Playthrough.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace level_four_play_test {

using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// Placed actors of scene 4.
constexpr int HOLE = 4, PAD_A = 5, PAD_B = 6, M1 = 9, M2 = 10, LATCH = 11, SPRING = 12, MOVER = 15;
constexpr int PAGE = 16;

// Screen points of the walk/run toggle, the latch, the push hole, pad A, mole hole M1 and the
// spring; of the pause button every level makes; and of the pause menu's Restart and Exit.
constexpr double TOGGLE_AT[] = {32, 76};
constexpr double LATCH_AT[] = {202, 304};
constexpr double HOLE_AT[] = {128, 116};
constexpr double PAD_A_AT[] = {248, 132};
constexpr double M1_AT[] = {144, 288};
constexpr double SPRING_AT[] = {248, 304};
constexpr double PAUSE_AT[] = {256, 34};
constexpr double RESTART_AT[] = {160, 240};
constexpr double EXIT_AT[] = {160, 290};

std::string shown(LevelRun& run, int id)
{
    auto a = run.engine().getActor(id);
    return a ? a->getAnimation() : "none";
}
bool hidden(LevelRun& run) { return run.heroValue("_InPushHole").asBool(); }
// The vertical mover has just risen clear of the hero's lane (his top at y 120): it goes on up
// to centre y 56 and comes back down past 104 some 190 steps later, time enough for him to
// come out of the hole and walk under it.
bool moverUp(LevelRun& run)
{
    auto mover = run.engine().getActor(MOVER);
    return mover && mover->getYCenter() <= 100 && mover->getYVelocity() < 0;
}

// What the level adds to what every run watches: the hero's look and speed, and every device.
levelrun::Watched devices(LevelRun& run)
{
    auto hero = run.hero();
    return {
        {"animation", hero ? hero->getAnimation() : "none"},
        {"speed", run.heroValue("_Speed").toString()},
        {"hidden", run.heroValue("_InPushHole").toString()},
        {"hole", shown(run, HOLE)},
        {"pad A", shown(run, PAD_A)},
        {"pad B", shown(run, PAD_B)},
        {"M1", shown(run, M1)},
        {"M2", shown(run, M2)},
        {"latch", shown(run, LATCH)},
        {"spring", shown(run, SPRING)},
        {"mover", moverUp(run) ? "rising clear" : "in the lane or sinking"},
    };
}

// The whole road, the touches keyed to the hero (`replay` empty) or at the frames of an earlier
// run; `check` is called after each touch has lifted, with its index, on the keyed run.
Playthrough playLevelFour(LevelRun& run, const std::vector<int>& replay, const std::function<void(std::size_t)>& check = {})
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return devices(run); });
    levelrun::Touches touches{run, replay, true, check};
    auto spring = run.engine().getActor(SPRING);
    touches.when([&] { return run.heroValue("_Moving").asBool(); }, TOGGLE_AT, 1500);
    touches.when([&] { return run.hero()->getAnimation() == "Running"; }, TOGGLE_AT, 1500);
    touches.when([&] { return run.heroValue("_Speed").asDouble() == 8; }, LATCH_AT, 1500);
    touches.when([&] { return run.heroCentreX() >= 440; }, HOLE_AT, 1500);
    touches.when([&] { return hidden(run) && run.frameNo >= run.touchFrames.back() + 40 && moverUp(run); }, HOLE_AT, 1500);
    touches.when([&] { return !hidden(run) && run.heroCentreX() >= 566; }, PAD_A_AT, 1500);
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.hero()->getY() > 250; }, M1_AT, 1500);
    touches.when([&] { return spring->getAnimation() == "SteppedOn" && run.heroCentreX() >= 560; }, SPRING_AT, 1500);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 200));
    EXPECT_TRUE(run.until([&] { return run.scene() == PAGE; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

// The road of the design note: he runs, then walks again; hides in the push hole and is let
// out once the vertical mover beyond it has risen clear of his lane, and walks under it; pad A carries him to pad B on the lower floor; M1 turns him, a tap lets it in and brings
// M2 out, which turns him back over M1; the spring throws him up into the exit. The latch keeps
// "In" from its first tap. The end card, the level completed and saved, the way back.
TEST(LevelFour, PlaysThroughEveryDeviceToTheExitAndSaves)
{
    LevelRun run(4);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_EQ(run.scene(), 4);
    auto hole = run.engine().getActor(HOLE), padB = run.engine().getActor(PAD_B);
    bool endCard = false;
    auto check = [&](std::size_t touch) {
        SCOPED_TRACE(touch);
        switch (touch) {
        case 0:
            // He still stands in the squash of his landing: he shows "Running" once he walks.
            EXPECT_EQ(run.heroValue("_Speed").asDouble(), 13);
            EXPECT_EQ(run.heroValue("_MovingAnimation").toString(), "Running");
            break;
        case 1:
            // On his way: his animation changes with the release.
            EXPECT_EQ(run.heroValue("_Speed").asDouble(), 8);
            EXPECT_EQ(run.hero()->getAnimation(), "Walking");
            break;
        case 2: EXPECT_EQ(shown(run, LATCH), "In"); break;
        case 3:
            EXPECT_TRUE(hidden(run));
            EXPECT_EQ(shown(run, HOLE), "In");
            break;
        case 4: {
            EXPECT_EQ(shown(run, HOLE), "Empty");
            EXPECT_TRUE(run.until([&] { return !hidden(run) && run.heroValue("_Moving").asBool(); }, 30));
            EXPECT_NEAR(run.heroCentreX(), hole->getXCenter(), 3);
            // He walks past the mover's column (x 480 to 512) while it is above his head.
            auto mover = run.engine().getActor(MOVER);
            auto hero = run.hero();
            EXPECT_TRUE(run.until([&] { return run.heroCentreX() > 530; }, 200));
            EXPECT_EQ(run.hero(), hero) << "alive: no reload";
            EXPECT_LT(mover->getYCenter(), 104);
            break;
        }
        case 5:
            EXPECT_TRUE(hidden(run));
            EXPECT_TRUE(run.until([&] { return !hidden(run); }, 150));
            EXPECT_NEAR(run.heroCentreX(), padB->getXCenter(), 3);
            EXPECT_EQ(shown(run, PAD_A), "Empty");
            break;
        case 6:
            EXPECT_EQ(shown(run, M1), "In");
            EXPECT_EQ(shown(run, M2), "Out");
            EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "right"; }, 300));
            EXPECT_TRUE(run.until([&] { return run.hero()->getX() > 480; }, 300)) << "he walks over M1";
            break;
        case 7:
            EXPECT_EQ(run.hero()->getAnimation(), "Jumping");
            EXPECT_LT(run.hero()->getYVelocity(), 0);
            EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 100));
            EXPECT_TRUE(run.until([&] { return endCard = !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 400));
            EXPECT_EQ(shown(run, LATCH), "In");
            break;
        default: break;
        }
    };
    const Playthrough played = playLevelFour(run, {}, check);
    EXPECT_TRUE(endCard);
    EXPECT_EQ(played.touchFrames.size(), 8u);
    EXPECT_NE(played.saveFile.find("\"Level_004\":\"2,0\""), std::string::npos) << played.saveFile;
    EXPECT_NE(played.saveFile.find("\"Tutorial_LevelSelect01_Completed\":true"), std::string::npos) << played.saveFile;
}

// The replay is given only the frames of the touches; everything compared is what it made of them.
TEST(LevelFour, TwoRunsWithTheSameTouchesEndAlike)
{
    auto runs = levelrun::playTwice(4, [](LevelRun& run, const std::vector<int>& replay) { return playLevelFour(run, replay); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    ASSERT_EQ(first.touchFrames.size(), 8u);
    levelrun::expectSameRuns(first, second);
    for (const char* seen : {" hidden true", " mover rising clear", " pad B Out", " M2 Out", " animation Jumping", " goal true"})
        EXPECT_TRUE(levelrun::showed(first, seen)) << seen;
}

// Let out of the hole while the vertical mover sinks into his lane, he walks into it and dies:
// the mover is a hazard, and the road waits for it.
TEST(LevelFour, LetOutWhileTheMoverIsInHisLaneHeDiesOnIt)
{
    LevelRun run(4);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto mover = run.engine().getActor(MOVER);
    ASSERT_TRUE(mover);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.heroCentreX() >= 440; }, 1500));
    run.touch(HOLE_AT[0], HOLE_AT[1]);
    ASSERT_TRUE(run.until([&] { return hidden(run) && run.lifted(); }, 40));
    ASSERT_TRUE(run.until([&] { return mover->getYCenter() >= 104 && mover->getYVelocity() > 0; }, 600));
    run.touch(HOLE_AT[0], HOLE_AT[1]);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 200));
    EXPECT_LT(run.heroCentreX(), 512);
}

// Left to walk on, he is shown the spike before it can hurt him: as he lands it hangs above his
// lane in full view, and it comes down into the lane ahead of him while he walks under the push
// hole, where a tap still hides him; he walks into it squarely, half his height or more under it,
// not into its lower edge as it rises off his head, a death that looks like one he had cleared.
TEST(LevelFour, LeftToWalkOnHeSeesTheSpikeComeDownAheadAndMeetsItSquarely)
{
    LevelRun run(4);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto mover = run.engine().getActor(MOVER), hole = run.engine().getActor(HOLE);
    ASSERT_TRUE(mover && hole);
    bool wasFalling = false;
    ASSERT_TRUE(run.until([&] {
        const bool falling = run.heroValue("_Falling").asBool();
        const bool landed = wasFalling && !falling;
        wasFalling = falling;
        return landed;
    }, 400)) << "he lands";
    auto hero = run.hero();
    EXPECT_LT(mover->getY() + mover->getHeight(), hero->getY()) << "the spike hangs over his head as he lands";
    ASSERT_TRUE(run.until([&] { return run.hero()->getX() + run.hero()->getWidth() > hole->getX(); }, 300)) << "he walks under the hole";
    ASSERT_TRUE(run.until([&] { return mover->getY() + mover->getHeight() > run.hero()->getY() || hidden(run); }, 300));
    EXPECT_LT(run.hero()->getX(), hole->getX() + hole->getWidth() - run.hero()->getWidth())
        << "the spike is in his lane while he is still under the hole";
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 300)) << "he walks into the spike";
    hero = run.hero();
    ASSERT_TRUE(hero);
    const double overlap = std::min(mover->getY() + mover->getHeight(), hero->getY() + hero->getHeight()) - std::max(mover->getY(), hero->getY());
    EXPECT_GE(overlap, hero->getHeight() / 2) << "the spike " << mover->getY() << " to " << mover->getY() + mover->getHeight() << ", the hero "
                                              << hero->getY() << " to " << hero->getY() + hero->getHeight();
}

// The way past the spike that the README gives: hide him in the push hole, and let him out when
// the spike, on its way up, is level with the hole's "H" bar beside it. A player reacting 0.1 to
// 0.4 s after that moment, and one as late as 0.7 s, gets him out and under it while it is up; a
// tap a second after it lets him out under the spike as it comes back down.
TEST(LevelFour, LetOutWhenTheRisingSpikeIsLevelWithTheHoleHeWalksUnderIt)
{
    struct Case {
        int after; // frames from the spike level with the hole to the tap
        bool past;
    };
    for (const Case c : {Case{10, true}, Case{25, true}, Case{40, true}, Case{70, true}, Case{100, false}}) {
        SCOPED_TRACE("let out " + std::to_string(c.after * 10) + " ms after the rising spike is level with the hole");
        LevelRun run(4);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto mover = run.engine().getActor(MOVER), hole = run.engine().getActor(HOLE);
        ASSERT_TRUE(mover && hole);
        bool died = false;
        run.afterFrame = [&] { died = died || run.heroValue("_Killed").asBool(); };
        ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.heroCentreX() >= 440; }, 1500));
        run.touch(HOLE_AT[0], HOLE_AT[1]);
        ASSERT_TRUE(run.until([&] { return hidden(run) && run.lifted(); }, 40)) << "hidden in the hole";
        ASSERT_TRUE(run.until([&] { return mover->getYVelocity() < 0 && mover->getYCenter() <= hole->getYCenter(); }, 600))
            << "the spike rises level with the hole";
        for (int i = 0; i < c.after; ++i) run.frame();
        run.touch(HOLE_AT[0], HOLE_AT[1]);
        ASSERT_TRUE(run.until([&] { return !hidden(run); }, 40)) << "he comes out";
        EXPECT_EQ(run.until([&] { return died || run.hero()->getX() > mover->getX() + mover->getWidth(); }, 300) && !died, c.past);
        run.afterFrame = nullptr;
    }
}

// Paused with a mouse, a level restarts from its start with the run's checkpoint, speed stage
// and coins reset, or is left for the page it was entered from.
TEST(PauseMenuInLevels, RestartReloadsTheLevelAfreshAndExitLandsOnThePage)
{
    struct Case {
        int level;
        bool restart;
    };
    for (const Case& c : {Case{4, true}, Case{4, false}, Case{1, true}, Case{1, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.restart ? " Restart" : " Exit"));
        LevelRun run(c.level);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
        run.touch(PAUSE_AT[0], PAUSE_AT[1]);
        ASSERT_TRUE(run.until([&] { return run.engine().isPaused(); }, 10));
        // As a run with a reached checkpoint and two coins would stand.
        Script::setGameAttribute("CheckpointActive", Value(true));
        Script::setGameAttribute("CurrentSpeedStage", Value(2));
        Script::setGameAttribute("CoinsCollected", Value(2));
        for (int i = 0; i < 50; ++i) run.frame();
        const auto* at = c.restart ? RESTART_AT : EXIT_AT;
        auto before = run.hero();
        run.touch(at[0], at[1]);
        if (c.restart) {
            ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != before; }, 100));
            EXPECT_EQ(run.scene(), c.level);
            EXPECT_FALSE(run.attribute("CheckpointActive").asBool());
            EXPECT_EQ(run.attribute("CurrentSpeedStage").asDouble(), 0);
            EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 0);
            EXPECT_FALSE(run.engine().isPaused());
            // The level starts over: he drops in again and walks.
            EXPECT_EQ(run.hero()->alpha, 0);
            EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
        } else {
            ASSERT_TRUE(run.until([&] { return run.scene() == PAGE; }, 100));
            EXPECT_FALSE(run.engine().isPaused());
        }
    }
    Script::setGameAttribute("CheckpointActive", Value(false));
}

} // namespace level_four_play_test
