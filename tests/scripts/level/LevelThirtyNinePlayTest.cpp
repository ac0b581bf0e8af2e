// Level 39, the winter level, played through the engine with fixed 10 ms frames and a seeded
// random source: the cracked ice block he drops on and destroys, the ice wall he cracks and then
// destroys, the breakable ice block that breaks at his first run into it, the spring that a
// mouse tap turns into his way out; meanwhile the gallery's ice cannon shoots snowballs that
// crack and destroy the second ice wall and the ice block below the step. A second run replays
// the first one's touch at its frame and ends alike.
#include "scripts/level/Playthrough.h"

#include "scripts/frontend/MenuSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace level_thirty_nine_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;

namespace {

// Placed actors of scene 39.
constexpr int DROP_BLOCK = 2, ICE_WALL = 4, BREAKABLE_ICE = 5, SPRING = 6, CANNON = 9, GALLERY_WALL = 10,
              GALLERY_BLOCK = 11, LAMP = 13;
constexpr int SNOWBALL = 317, FROST = 283, SNOWFLAKE = 275;
// The spring's middle on the screen: the scene's columns 10 to 19 are in view.
constexpr double SPRING_AT[] = {264, 240};

std::string shown(LevelRun& run, int id)
{
    auto a = run.engine().getActor(id);
    return !a || a->recycled ? "gone" : a->getAnimation();
}
std::string direction(LevelRun& run) { return run.heroValue("_Direction").toString(); }
std::string stage(LevelRun& run, int id)
{
    auto a = run.engine().getActor(id);
    return a ? a->getValue("IceBlockBehavior", "_DestructionStage").toString() : "";
}

levelrun::Watched ice(LevelRun& run)
{
    levelrun::Watched watched;
    for (int id : {DROP_BLOCK, ICE_WALL, BREAKABLE_ICE, SPRING, GALLERY_WALL, GALLERY_BLOCK})
        watched.emplace_back("actor " + std::to_string(id), shown(run, id));
    watched.emplace_back("snowballs", std::to_string(scripts::menu::liveActorsOfType(SNOWBALL).size()));
    return watched;
}

// Frames until the hero has turned to `to`.
bool turns(LevelRun& run, const std::string& to, int limit) { return run.until([&] { return direction(run) == to; }, limit); }

Playthrough playLevelThirtyNine(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return ice(run); });
    levelrun::Touches touches{run, replay};

    // The winter look and the lit lamp.
    run.frame();
    EXPECT_EQ(shown(run, LAMP), "On");
    EXPECT_FALSE(scripts::menu::liveActorsOfType(FROST).empty());
    EXPECT_EQ(Script::getValueForScene("LevelBehavior", "_BackgroundBeatVolume").asDouble(), 55);
    EXPECT_TRUE(run.until([&] { return !scripts::menu::liveActorsOfType(SNOWFLAKE).empty(); }, 100));

    // He drops onto the cracked block in F1 and destroys it in slow motion, and falls on to F2.
    EXPECT_TRUE(run.until([&] { return shown(run, DROP_BLOCK) == "gone"; }, 300));
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 40);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 200; }, 300));
    EXPECT_EQ(direction(run), "right");

    // His first run into the ice wall cracks it and turns him; its stage is written 300 ms later.
    EXPECT_TRUE(run.until([&] { return shown(run, ICE_WALL) == "Stage02"; }, 400));
    EXPECT_TRUE(turns(run, "left", 3));
    EXPECT_TRUE(run.until([&] { return stage(run, ICE_WALL) == "B"; }, 31));
    // He turns at the left wall; his second run into the ice wall destroys it and turns him again.
    EXPECT_TRUE(turns(run, "right", 300));
    EXPECT_TRUE(run.until([&] { return shown(run, ICE_WALL) == "gone"; }, 300));
    EXPECT_TRUE(turns(run, "left", 3));
    // The breakable ice block breaks at his first run into it, and he turns there once more.
    EXPECT_TRUE(turns(run, "right", 300));
    EXPECT_TRUE(run.until([&] { return shown(run, BREAKABLE_ICE) == "gone"; }, 400));
    EXPECT_TRUE(turns(run, "left", 3));
    EXPECT_TRUE(turns(run, "right", 300));

    // On the spring, a tap throws him up into the exit.
    auto spring = run.engine().getActor(SPRING);
    touches.when([&] { return spring->getAnimation() == "SteppedOn" && run.heroCentreX() >= 576; }, SPRING_AT, 600);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 150));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    EXPECT_TRUE(run.until([&] { return run.scene() != 39; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

// The whole road, the gallery's snowballs, and what the level leaves: the wing
// boss's level and the star button open, saved.
TEST(LevelThirtyNine, PlaysThroughTheIceToTheSpringWithAMouseAndASecondRunEndsAlike)
{
    Playthrough first, second;
    {
        LevelRun run(39);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_EQ(run.scene(), 39);
        auto cannon = run.engine().getActor(CANNON);
        ASSERT_TRUE(cannon);
        first = playLevelThirtyNine(run, {});
        EXPECT_TRUE(run.attribute("StarButtonOpen01").asBool());
        EXPECT_NE(first.saveFile.find("\"StarButtonOpen01\":true"), std::string::npos);
        EXPECT_NE(first.savedLevels.find("Level_039=2,0;"), std::string::npos) << first.savedLevels;
        EXPECT_NE(first.savedLevels.find("Level_Boss_03=1,0;"), std::string::npos) << first.savedLevels;
    }
    // The gallery: the first snowball cracks the ice wall, the second destroys it; over the step,
    // snowballs crack the ice block and then destroy it.
    for (const char* seen : {" actor 10 Stage02", " actor 10 gone", " actor 11 B_Normal", " actor 11 gone", " goal true"})
        EXPECT_TRUE(levelrun::showed(first, seen)) << seen;
    {
        LevelRun run(39);
        second = playLevelThirtyNine(run, first.touchFrames);
    }
    ASSERT_EQ(first.touchFrames.size(), 1u);
    levelrun::expectSameRuns(first, second);
}

} // namespace level_thirty_nine_play_test
