// Level 1 played through the engine with fixed 10 ms frames and a seeded random source: touches
// are keyed to what the hero does, recorded by frame, and a second run replays them by frame.
#include "scripts/level/Playthrough.h"

#include "zorvane/models/GameModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace level_play_test {

using zorvane::lang::Value;

namespace {

using levelrun::LevelRun;
using levelrun::Playthrough;
using levelrun::levelsText;

// Screen points of level 1's two toggle blocks, its pause button and the pause menu's Resume.
constexpr double TOGGLE_A[] = {192, 272};
constexpr double TOGGLE_B[] = {96, 272};
constexpr double PAUSE_BUTTON[] = {256, 34};
constexpr double RESUME[] = {160, 190};

bool paused(LevelRun& run) { return run.engine().isPaused(); }

// The whole road of level 1 with the touches keyed to the hero (`replay` empty) or replayed at
// the frames of an earlier run; a pause and Resume on the way.
Playthrough playLevelOne(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return levelrun::Watched{{"paused", paused(run) ? "yes" : "no"}}; });
    levelrun::Touches touches{run, replay};
    touches.when([&] { return run.heroCentreX() >= 400; }, TOGGLE_A);
    touches.when([&] { return run.frameNo >= 300 && run.lifted(); }, PAUSE_BUTTON);
    touches.when([&] { return paused(run) && run.frameNo >= run.touchFrames.back() + 50; }, RESUME);
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 440; }, TOGGLE_B);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 1000));
    EXPECT_TRUE(run.until([&] { return run.scene() != 1 || run.game->traces.contains("names no scene"); }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

// The road of the design note: the hero drops in and walks right, toggle A closes the gap, a
// pause and Resume, two coins, a turn at the wall, toggle B drops him to the lower floor, the
// third coin, the exit, the end card counting three coins, the next levels opened, the save,
// and the way back.
TEST(LevelOne, PlaysFromTheDropToTheEndCardAndOpensTheNextLevels)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_EQ(run.scene(), 1);

    // He appears at 780 ms in "Box", falls, lands and walks right.
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200));
    EXPECT_GE(run.frameNo, 78);
    EXPECT_EQ(run.hero()->getAnimation(), "Box");
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");

    ASSERT_TRUE(run.until([&] { return run.heroCentreX() >= 400; }, 400));
    run.touch(TOGGLE_A[0], TOGGLE_A[1]);

    // Paused at 3 s: the pause menu comes in, and nothing pausable moves or takes a tap until
    // Resume; 300 ms after it the level runs on.
    ASSERT_TRUE(run.until([&] { return run.frameNo >= 300 && run.lifted(); }, 400));
    run.touch(PAUSE_BUTTON[0], PAUSE_BUTTON[1]);
    ASSERT_TRUE(run.until([&] { return paused(run); }, 10));
    auto toggleB = run.engine().getActor(2);
    const double heldX = run.hero()->getX(false), heldY = run.hero()->getY(false);
    const int heldFrame = run.hero()->getCurrentFrame();
    ASSERT_TRUE(run.until([&] { return run.lifted(); }, 10));
    run.touch(TOGGLE_B[0], TOGGLE_B[1]);
    for (int i = 0; i < 40; ++i) run.frame();
    EXPECT_EQ(run.hero()->getX(false), heldX);
    EXPECT_EQ(run.hero()->getY(false), heldY);
    EXPECT_EQ(run.hero()->getCurrentFrame(), heldFrame);
    EXPECT_EQ(toggleB->getAnimation(), "Out");
    run.touch(RESUME[0], RESUME[1]);
    ASSERT_TRUE(run.until([&] { return !paused(run); }, 40));
    EXPECT_GE(run.frameNo, run.touchFrames.back() + 30);
    for (int i = 0; i < 10; ++i) run.frame();
    EXPECT_NE(run.hero()->getX(false), heldX);
    EXPECT_EQ(toggleB->getAnimation(), "Out") << "the tap made while paused is never taken";
    // Two coins on the upper floor raise him to stage 2; he turns at the right wall.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 800));
    ASSERT_TRUE(run.until([&] { return run.heroValue("_CurrentSpeedStage").asDouble() == 2; }, 100));
    EXPECT_EQ(run.engine().getActor(3)->getAnimation(), "Out");

    // Back over A; toggle B drops him while his centre is over it; the third coin, the exit.
    ASSERT_TRUE(run.until([&] { return run.heroCentreX() <= 440; }, 400));
    run.touch(TOGGLE_B[0], TOGGLE_B[1]);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 600));
    ASSERT_TRUE(run.until([&] { return run.heroValue("_CurrentSpeedStage").asDouble() == 3; }, 100));
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 3);

    // The end card: the level's entry records its three coins, the next levels are open, the
    // counter counts up by three, and "mySave" holds it.
    ASSERT_TRUE(run.until([&] { return !zorvane::behavior::Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 400));
    const double shown = zorvane::behavior::Script::getValueForScene("LevelBehavior", "_NumberOfCoins").asDouble();
    EXPECT_NE(levelsText(run).find("Level_001=2,3;"), std::string::npos) << levelsText(run);
    EXPECT_NE(levelsText(run).find("Level_002=1,0;"), std::string::npos);
    EXPECT_NE(levelsText(run).find("Level_004=1,0;"), std::string::npos);
    EXPECT_NE(levelrun::saveText().find("\"Level_001\":\"2,3\""), std::string::npos);
    ASSERT_TRUE(run.until([&] { return zorvane::behavior::Script::getValueForScene("LevelBehavior", "_NumberOfCoins").asDouble() == shown + 3; }, 400));

    // Back to the page of world one.
    auto& scenes = zorvane::models::GameModel::get().scenes;
    const int32_t page = zorvane::behavior::Script::getIDForScene(Value("LevelSelect_001"));
    if (page >= 0 && scenes.contains(page)) {
        ASSERT_TRUE(run.until([&] { return run.scene() == page; }, 600));
    } else {
        // Without the page in the pack the way back falls back to the title, and says so.
        ASSERT_TRUE(run.until([&] { return run.game->traces.contains("names no scene"); }, 600));
    }
}

// The replay is given only the frames of the touches; everything compared is what it made of them.
TEST(LevelOne, TwoRunsWithTheSameTouchesEndAlike)
{
    auto runs = levelrun::playTwice(1, playLevelOne);
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    ASSERT_EQ(first.touchFrames.size(), 4u);
    levelrun::expectSameRuns(first, second);
    // What the road must have held for the comparison to mean anything.
    for (const char* seen : {" coins 3", " goal true", " end card yes", " paused yes"}) EXPECT_TRUE(levelrun::showed(first, seen)) << seen;
}

} // namespace level_play_test
