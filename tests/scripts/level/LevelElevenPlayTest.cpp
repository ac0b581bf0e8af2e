// Level 11 played through the engine with fixed 10 ms frames and a seeded random source, each
// touch keyed to what the hero does: the sinking ground he lands on, the spike toggle and the
// rotating spike turned safe before he reaches them, the pushform that drops him and its partner
// that closes the gap below in time, the push switch, the cannon shot that shatters on the wall,
// the toggle block that drops him onto the breakable platform, the breakable block he walks
// over, the exit and the arrow it opens on the page. A second run replays the first one's
// touches at their frames and ends alike.
#include "scripts/level/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace level_eleven_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::Engine;
using zorvane::behavior::Script;

namespace {

// Placed actors of scene 11.
constexpr int VISUALS[] = {4, 5, 6};
constexpr int P1 = 7, P2 = 8, LINE = 9, SPIKE_TOGGLE = 10, ROTATING_SPIKE = 11, SHOT_WALL = 13, PUSH_SWITCH = 14,
              CANNON = 15, TOGGLE = 16, PLATFORM_325 = 17, BLOCK_306 = 20;
// Page 16's arrow tile to world five.
constexpr int ARROW_TILE = 105;

bool tileAt(int row, int col) { return Script::tileExistsAt(row, col, Engine::engine->getLayerByName("Collision")); }

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

levelrun::Watched devices(LevelRun& run)
{
    levelrun::Watched watched;
    for (int id : {P1, P2, LINE, SPIKE_TOGGLE, ROTATING_SPIKE, PUSH_SWITCH, CANNON, TOGGLE, PLATFORM_325, BLOCK_306}) {
        auto a = run.engine().getActor(id);
        watched.emplace_back("actor " + std::to_string(id), !a || a->recycled ? "gone" : a->getAnimation());
    }
    return watched;
}

Playthrough playLevelEleven(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return devices(run); });
    levelrun::Touches touches{run, replay};
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr p1 = actor(P1), p2 = actor(P2), line = actor(LINE), spikes = actor(SPIKE_TOGGLE),
                   rotating = actor(ROTATING_SPIKE), wall = actor(SHOT_WALL), pushSwitch = actor(PUSH_SWITCH),
                   cannon = actor(CANNON), toggle = actor(TOGGLE), platform = actor(PLATFORM_325), block = actor(BLOCK_306);
    EXPECT_TRUE(p1 && p2 && line && spikes && rotating && wall && pushSwitch && cannon && toggle && platform && block);
    if (!(p1 && p2 && line && spikes && rotating && wall && pushSwitch && cannon && toggle && platform && block)) return result;
    auto released = [&] { return run.frameNo > run.releaseAt; };

    // The stamps: P1 and the rotating spike are the floor of F1 where they stand, the toggle
    // block part of F2, the breakable platform and block their rows; P2 is a gap.
    run.frame();
    for (auto [row, col] : {std::pair{6, 13}, {6, 14}, {6, 17}, {6, 18}, {10, 16}, {10, 17}, {12, 12}, {12, 17}, {14, 13}, {14, 14}})
        EXPECT_TRUE(tileAt(row, col)) << row << "," << col;
    EXPECT_FALSE(tileAt(10, 11) || tileAt(10, 12));
    EXPECT_EQ(p2->getAnimation(), "Empty");

    // He lands on the sinking ground visuals: the one under him goes 2 px down.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");
    EXPECT_TRUE(run.until([&] { return actor(VISUALS[1])->getY() == 188; }, 100));
    EXPECT_EQ(actor(VISUALS[0])->getY(), 186);

    // The spike toggle spins and shows its spikes down 50 ms after the release; the rotating spike
    // turns its spikes down 580 ms after its release. Both before he reaches them.
    const auto [sx, sy] = screenPoint(spikes);
    touches.when([&] { return run.heroValue("_Moving").asBool(); }, sx, sy);
    const auto [rx, ry] = screenPoint(rotating);
    touches.when(released, rx, ry);
    EXPECT_TRUE(run.until([&] { return spikes->getAnimation() == "DOWN_OUT"; }, 30));
    EXPECT_FALSE(spikes->getValue("SpikeToggleBehavior", "_SpikesUP").asBool());
    EXPECT_TRUE(run.until([&] { return rotating->getAnimation() == "Out_SpikeDown"; }, 80));
    EXPECT_LT(run.heroCentreX(), 480);

    // He walks over both, turns at the wall and walks back; a tap on P1 under him takes its
    // tiles, and he falls to F2. P2 fills the gap in F2 290 ms after the tap, with the line on
    // meanwhile and off again.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 800));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    const auto [px, py] = screenPoint(p1);
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 455; }, px, py, 400);
    const int pressed = run.frameNo + 1;
    EXPECT_TRUE(run.until([&] { return !tileAt(6, 13) && !tileAt(6, 14); }, 2));
    EXPECT_TRUE(run.until([&] { return line->getAnimation() == "On"; }, 25));
    EXPECT_TRUE(run.until([&] { return tileAt(10, 11) && tileAt(10, 12); }, 20));
    EXPECT_EQ(run.frameNo - pressed, 29);
    EXPECT_EQ(line->getAnimation(), "Off");
    EXPECT_EQ(p1->getAnimation(), "Empty");
    EXPECT_TRUE(run.until([&] { return p2->getAnimation() == "Out"; }, 15));
    EXPECT_LT(run.hero()->getY(), 280); // still above F2
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 250; }, 300));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "left");

    // The push switch: "Pushed", then "Done" 650 ms later.
    const auto [wx, wy] = screenPoint(pushSwitch);
    touches.when(released, wx, wy);
    EXPECT_TRUE(run.until([&] { return pushSwitch->getAnimation() == "Pushed"; }, 3));
    EXPECT_TRUE(run.until([&] { return pushSwitch->getAnimation() == "Done"; }, 70));

    // He walks over P2 to the wall and turns; the cannon fires above him and its shot shatters on
    // the right wall, which squashes.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "right"; }, 400));
    const auto [cx, cy] = screenPoint(cannon);
    touches.when(released, cx, cy);
    EXPECT_TRUE(run.until([&] { return !Script::getActorsOfType(Script::getActorType(456)).empty(); }, 3));
    const ActorPtr shot = Script::getActorsOfType(Script::getActorType(456)).front();
    EXPECT_GT(shot->getXVelocity(), 0);
    EXPECT_TRUE(run.until([&] { return shot->getValue("ActorEvents_456", "_Hit").asBool(); }, 300));
    EXPECT_EQ(shot->alpha, 0);
    EXPECT_TRUE(run.until([&] { return wall->realScaleX < 1.0 && wall->realScaleY > 1.0; }, 5));
    EXPECT_TRUE(run.until([&] { return shot->recycled; }, 40));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());

    // The toggle block under him drops him onto the breakable platform, which he smashes; he
    // lands on the bottom floor.
    const auto [tx, ty] = screenPoint(toggle);
    touches.when([&] { return run.heroCentreX() >= 530 && run.heroCentreX() <= 560; }, tx, ty, 600);
    EXPECT_TRUE(run.until([&] { return platform->recycled; }, 200));
    EXPECT_FALSE(tileAt(12, 12) || tileAt(12, 17));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(37)).empty());
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 400; }, 300));

    // He walks over the double breakable block, which holds, and into the exit.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 500));
    EXPECT_TRUE(run.until([&] { return run.heroCentreX() < 448; }, 300));
    EXPECT_FALSE(block->recycled);
    EXPECT_TRUE(tileAt(14, 13) && tileAt(14, 14));
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 300));
    EXPECT_TRUE(run.until([&] { return run.scene() != 11; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

// The road of the design note, and what it leaves: "ArrowButtonOpen01" saved, and the page's
// arrow tile open on the next visit.
TEST(LevelEleven, PlaysThroughItsDevicesToTheEndAndASecondRunWithTheSameTouchesEndsAlike)
{
    Playthrough first, second;
    {
        LevelRun run(11);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_EQ(run.scene(), 11);
        first = playLevelEleven(run, {});
        EXPECT_TRUE(run.attribute("ArrowButtonOpen01").asBool());
        EXPECT_NE(first.saveFile.find("\"ArrowButtonOpen01\":true"), std::string::npos);
        EXPECT_NE(first.savedLevels.find("Level_011=2,0;"), std::string::npos) << first.savedLevels;
        ASSERT_EQ(run.scene(), 16);
        auto arrow = run.engine().getActor(ARROW_TILE);
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(run.until([&] { return arrow->getAnimation() == "Out"; }, 200));
    }
    {
        LevelRun run(11);
        second = playLevelEleven(run, first.touchFrames);
    }
    ASSERT_EQ(first.touchFrames.size(), 6u);
    levelrun::expectSameRuns(first, second);
}

// Left up, the spike toggle's spikes kill him as he walks into them, and the level starts again.
TEST(LevelEleven, SpikesLeftUpKillHim)
{
    LevelRun run(11);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 600));
    EXPECT_LT(run.heroCentreX(), 500);
    EXPECT_TRUE(run.until([&] { return run.game->traces.contains("Switching to scene 11"); }, 200));
}

} // namespace level_eleven_play_test
