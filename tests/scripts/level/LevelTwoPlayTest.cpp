// Level 2 played through the engine with fixed 10 ms frames and a seeded random source, each
// touch keyed to what the hero does: the smashed platform, the key, the shaking block, the
// connected blocks, the lock, the coin box, the shaking platform, the breakable push block and
// the exit. A second run replays the first one's touches at their frames and ends alike.
#include "scripts/level/LevelTaps.h"
#include "scripts/level/Playthrough.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace level_two_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::Engine;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// Placed actors of scene 2.
constexpr int KEY = 2, LOCK = 3, PLATFORM_133 = 6, BLOCK_35 = 7, C1 = 8, C2 = 9, COIN_BOX = 10, PLATFORM_49 = 11,
              PUSH_BLOCK = 12;

bool tileAt(int row, int col)
{
    return Script::tileExistsAt(row, col, Engine::engine->getLayerByName("Collision"));
}

// The screen point over an actor's centre.
std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

// The breakables as the player sees them: shown, or gone.
levelrun::Watched breakables(LevelRun& run)
{
    levelrun::Watched watched;
    for (int id : {PLATFORM_133, BLOCK_35, COIN_BOX, PLATFORM_49, PUSH_BLOCK}) {
        auto a = run.engine().getActor(id);
        watched.emplace_back("block " + std::to_string(id), !a || a->recycled ? "gone" : a->getAnimation());
    }
    return watched;
}

// The road with its checks; on a replay the touches come at the frames of `replay`.
Playthrough playLevelTwo(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return breakables(run); });
    levelrun::Touches touches{run, replay};
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr lock = actor(LOCK), c1 = actor(C1), c2 = actor(C2), box = actor(COIN_BOX), wide = actor(PLATFORM_49),
                   push = actor(PUSH_BLOCK), single = actor(BLOCK_35), platform = actor(PLATFORM_133);
    EXPECT_TRUE(lock && c1 && c2 && box && wide && push && single && platform);
    if (!(lock && c1 && c2 && box && wide && push && single && platform)) return result;

    // The level's start marks the level-select tutorial done and saves it. The breakables stand
    // on their tiles and wait to pop in.
    run.frame();
    EXPECT_TRUE(run.attribute("Tutorial_LevelSelect01_Completed").asBool());
    EXPECT_NE(levelrun::saveText().find("Tutorial_LevelSelect01_Completed"), std::string::npos);
    EXPECT_TRUE(tileAt(4, 11) && tileAt(4, 12));
    EXPECT_EQ(platform->getAnimation(), "In");
    EXPECT_TRUE(run.until([&] { return platform->getAnimation() == "Normal" && single->getAnimation() == "Normal"; }, 60));

    // He drops onto the double shaking platform and smashes it in slow motion: its tiles go and
    // it bursts into fragments (82) with the break sound.
    EXPECT_TRUE(run.until([&] { return platform->recycled; }, 300));
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    EXPECT_FALSE(tileAt(4, 11) || tileAt(4, 12));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(82)).empty());

    // He lands on the upper floor and walks right: the key, then the one-tile block shakes under
    // him and holds.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 150; }, 300));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");
    EXPECT_TRUE(run.until([&] { return actor(KEY)->getAnimation() == "Taken"; }, 300));
    EXPECT_TRUE(lock->getValue("LockBlockBehavior", "_HaveKey").asBool());
    EXPECT_TRUE(run.until([&] { return single->getAnimation() == "Shaking"; }, 100));
    EXPECT_TRUE(run.until([&] { return single->getAnimation() == "Normal"; }, 100));
    EXPECT_FALSE(single->recycled);
    EXPECT_TRUE(tileAt(7, 13));

    // C1 is a gap until it is touched: it rises and its partner C2 goes in.
    EXPECT_FALSE(tileAt(7, 16));
    EXPECT_TRUE(tileAt(3, 16));
    const auto [c1x, c1y] = screenPoint(c1);
    touches.when([&] { return run.heroCentreX() >= 440; }, c1x, c1y);
    EXPECT_TRUE(run.until([&] { return c1->getAnimation() == "Out" && tileAt(7, 16) && tileAt(7, 17); }, 30));
    EXPECT_EQ(c2->getAnimation(), "In");
    EXPECT_FALSE(tileAt(3, 16) || tileAt(3, 17));

    // Over C1 to the wall, back, and a tap on the lock while he stands on it opens it.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 500));
    const auto [lx, ly] = screenPoint(lock);
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 490; }, lx, ly, 300);
    EXPECT_TRUE(run.until([&] { return lock->getAnimation() == "In" || lock->getAnimation() == "In_Pressed"; }, 20));
    EXPECT_FALSE(tileAt(7, 14) || tileAt(7, 15));

    // He falls onto the coin box and smashes it: its cell empties, its coin appears with its top
    // edge at the box's centre, and he takes it.
    EXPECT_TRUE(run.until([&] { return box->recycled; }, 200));
    EXPECT_FALSE(tileAt(10, 14));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(80)).empty());
    EXPECT_TRUE(run.until([&] { return run.attribute("CoinsCollected").asDouble() == 1; }, 100));

    // He lands on the wide platform, which shakes under him and holds, and walks left.
    EXPECT_TRUE(run.until([&] { return wide->getAnimation() == "Shaking"; }, 200));
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 200));
    EXPECT_FALSE(wide->recycled);
    EXPECT_EQ(run.heroValue("_Direction").toString(), "left");

    // On the breakable push block a tap starts its break; 100 ms later it breaks in slow motion:
    // "Empty", its toggle off, its cells free, and its fragments (106) flying.
    const auto [px, py] = screenPoint(push);
    touches.when([&] { return run.heroCentreX() <= 395; }, px, py, 300);
    const int touched = run.frameNo;
    EXPECT_TRUE(run.until([&] { return push->getAnimation() == "Empty"; }, 20));
    EXPECT_GE(run.frameNo - touched, 10);
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    EXPECT_FALSE(push->isBehaviorEnabled("PushformBehavior"));
    EXPECT_FALSE(tileAt(11, 11) || tileAt(11, 12));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(106)).empty());

    // The exit, the end card with the coin, the level marked and saved.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 300));
    EXPECT_TRUE(run.until([&] { return !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 400));
    auto levels = run.attribute("LevelsCompleted").map();
    EXPECT_TRUE(levels && levels->get("Level_002").toString() == "2,1");
    EXPECT_FALSE(levels && levels->has("Level_003"));
    EXPECT_NE(levelrun::saveText().find("\"Level_002\":\"2,1\""), std::string::npos);
    levelrun::finish(run, result);
    return result;
}

} // namespace

TEST(LevelTwo, PlaysThroughItsBreakablesToTheEndCardAndASecondRunWithTheSameTouchesEndsAlike)
{
    Playthrough first, second;
    {
        LevelRun run(2);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_EQ(run.scene(), 2);
        first = playLevelTwo(run, {});
    }
    {
        LevelRun run(2);
        second = playLevelTwo(run, first.touchFrames);
    }
    ASSERT_EQ(first.touchFrames.size(), 3u);
    levelrun::expectSameRuns(first, second);
    for (const char* seen : {"block 6 gone", "block 7 Shaking", "block 10 gone", "block 11 Shaking", "block 12 Empty"}) {
        EXPECT_TRUE(std::any_of(first.events.begin(), first.events.end(), [&](const std::string& e) { return e.ends_with(seen); }))
            << seen;
    }
}

// Taps made at other moments of their windows than the keyed player's, which a person may well
// choose, and the level still won:
// - the lock, two cells wide over a one-cell coin box, tapped as the hero walks right over its
//   far half: it opens under him while he walks on a few pixels before he drops, so he comes
//   down beside the box, his edge over its edge, and smashes it all the same (had he missed it,
//   he would land beside it and, back from the wall, stand against its side for good);
// - the push block tapped as he walks right over it, back from the left wall: he drops beside
//   the exit heading right, turns at the bottom floor's right wall and walks back into it (with
//   no wall there he walked off the end of the floor and died).
TEST(LevelTwo, TapsAtOtherMomentsOfTheirWindowsStillWin)
{
    auto right = [](LevelRun& run) { return run.heroValue("_Direction").toString() == "right"; };
    struct Case {
        const char* what;
        std::size_t tap;
        std::function<bool(LevelRun&)> when;
    };
    const Case cases[] = {
        {"lock", 1, [=](LevelRun& run) { return right(run) && run.hero()->getX() >= 468; }},
        {"push block", 2,
         [=](LevelRun& run) {
             return right(run) && run.attribute("CoinsCollected").asDouble() >= 1 && run.hero()->getY() > 300 && run.hero()->getX() >= 362;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto taps = levelrun::taps::levelTwo();
        ASSERT_EQ(taps[c.tap].what, c.what);
        taps[c.tap].when = c.when;
        const levelrun::TapPlay play = levelrun::playTaps(2, taps);
        if (play.frames.empty()) GTEST_SKIP() << "this build makes no sample pack";
        EXPECT_TRUE(play.won);
    }
}

// The breakable push block does not give under him at once: he sinks with it a pixel or two as
// it breaks, and the break plays in slow motion, so he is still within 8 px of where he stood
// 0.4 s after the tap; back at full speed he drops, 10 px lower or more half a second after it.
TEST(LevelTwo, TheBreakablePushBlockHoldsHimWhileItBreaksThenDropsHim)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const auto taps = levelrun::taps::levelTwo();
    ASSERT_EQ(taps.back().what, "push block");
    for (const levelrun::KeyedTap& tap : taps) {
        ASSERT_TRUE(run.until([&] { return run.lifted() && tap.when(run); }, 3000)) << tap.what;
        const auto [x, y] = tap.at(run);
        run.touch(x, y);
    }
    auto push = run.engine().getActor(PUSH_BLOCK);
    const double stood = run.hero()->getY();
    const int tapped = run.frameNo;
    ASSERT_TRUE(run.until([&] { return push->getAnimation() == "Empty"; }, 20)) << "the block breaks";
    ASSERT_TRUE(run.until([&] { return run.frameNo - tapped >= 40; }, 40));
    EXPECT_LT(run.hero()->getY() - stood, 8) << "0.4 s after the tap";
    ASSERT_TRUE(run.until([&] { return run.frameNo - tapped >= 50; }, 10));
    EXPECT_GE(run.hero()->getY() - stood, 10) << "0.5 s after the tap";
}

} // namespace level_two_play_test
