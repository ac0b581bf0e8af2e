// Level 1 played through the engine with fixed 10 ms frames and a seeded random source: touches
// are keyed to what the hero does, recorded by frame, and a second run replays them by frame.
#include "scripts/level/LevelRun.h"

#include "zorvane/models/GameModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

using zorvane::lang::Value;

namespace {

using levelrun::LevelRun;

// Screen points of level 1's two toggle blocks, its pause button and the pause menu's Resume.
constexpr double TOGGLE_A[] = {192, 272};
constexpr double TOGGLE_B[] = {96, 272};
constexpr double PAUSE_BUTTON[] = {256, 34};
constexpr double RESUME[] = {160, 190};

bool paused(LevelRun& run) { return run.engine().isPaused(); }
// The last touch has lifted (a touch lifts 50 ms after it went down).
bool lifted(LevelRun& run) { return run.frameNo > run.releaseAt + 1; }

// What a run of level 1 produced: the frame of each change the player sees (his coming in, his
// speed stages and turns, the coins, the goal, the end card, the pause, the way back), a hash of
// the hero's place in every frame, and the save at the end.
struct Playthrough {
    std::vector<int> touchFrames;
    levelrun::Recording recording;
    std::string savedLevels;
    std::string saveFile;
};

std::string levelsText(LevelRun& run)
{
    auto map = run.attribute("LevelsCompleted").map();
    std::string text;
    if (!map) return text;
    for (const auto& [name, value] : *map) text += name + "=" + value.toString() + ";";
    return text;
}

void record(LevelRun& run, Playthrough& into)
{
    levelrun::record(run, into.recording, [&run] {
        auto hero = run.hero();
        return levelrun::Watched{
            {"hero", hero ? std::to_string(hero->alpha) : "none"},
            {"direction", run.heroValue("_Direction").toString()},
            {"stage", run.heroValue("_CurrentSpeedStage").toString()},
            {"goal", run.heroValue("_InGoal").toString()},
            {"coins", run.attribute("CoinsCollected").toString()},
            {"end card", zorvane::behavior::Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull() ? "no" : "yes"},
            {"scene", std::to_string(run.scene())},
            {"paused", paused(run) ? "yes" : "no"},
        };
    });
}

// The whole road of level 1 with the touches keyed to the hero (`replay` empty) or replayed at
// the frames of an earlier run.
Playthrough playLevelOne(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    record(run, result);
    auto touchWhen = [&](std::size_t index, const std::function<bool()>& keyed, const double* point) {
        if (replay.empty()) {
            EXPECT_TRUE(run.until(keyed, 1000)) << "touch " << index;
        } else {
            EXPECT_TRUE(run.until([&] { return run.frameNo >= replay.at(index); }, 3000));
        }
        run.touch(point[0], point[1]);
    };
    touchWhen(0, [&] { return run.heroCentreX() >= 400; }, TOGGLE_A);
    touchWhen(1, [&] { return run.frameNo >= 300 && lifted(run); }, PAUSE_BUTTON);
    touchWhen(2, [&] { return paused(run) && run.frameNo >= run.touchFrames.back() + 50; }, RESUME);
    touchWhen(3, [&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 440; }, TOGGLE_B);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 1000));
    EXPECT_TRUE(run.until([&] { return run.scene() != 1 || run.game->traces.contains("names no scene"); }, 1500));
    run.afterFrame = nullptr;
    result.touchFrames = run.touchFrames;
    result.savedLevels = levelsText(run);
    result.saveFile = levelrun::saveText();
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
    ASSERT_TRUE(run.until([&] { return run.frameNo >= 300 && lifted(run); }, 400));
    run.touch(PAUSE_BUTTON[0], PAUSE_BUTTON[1]);
    ASSERT_TRUE(run.until([&] { return paused(run); }, 10));
    auto toggleB = run.engine().getActor(2);
    const double heldX = run.hero()->getX(false), heldY = run.hero()->getY(false);
    const int heldFrame = run.hero()->getCurrentFrame();
    ASSERT_TRUE(run.until([&] { return lifted(run); }, 10));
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
    auto runs = levelrun::playTwice<Playthrough>(1, [](LevelRun& run, const std::vector<int>& replay) { return playLevelOne(run, replay); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    ASSERT_EQ(first.touchFrames.size(), 4u);
    EXPECT_EQ(first.recording.events, second.recording.events);
    EXPECT_EQ(first.recording.pathHash, second.recording.pathHash);
    EXPECT_EQ(first.savedLevels, second.savedLevels);
    EXPECT_EQ(first.saveFile, second.saveFile);
    // What the road must have held for the comparison to mean anything.
    for (const char* seen : {" coins 3", " goal true", " end card yes", " paused yes"}) {
        EXPECT_TRUE(std::any_of(first.recording.events.begin(), first.recording.events.end(),
                                [&](const std::string& e) { return e.ends_with(seen); }))
            << seen;
    }
    EXPECT_NE(first.saveFile.find("\"Level_001\":\"2,3\""), std::string::npos) << first.saveFile;
}
