// Level 2 played through the engine with fixed 10 ms frames and a seeded random source, each
// touch keyed to what the hero does: the smashed platform, the key, the connected blocks, the
// lock, the coin box, the shaking platform, the breakable push block and the exit.
#include "scripts/level/LevelRun.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

using levelrun::ActorPtr;
using levelrun::LevelRun;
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

// A finger on the screen point over an actor's centre.
void touchActor(LevelRun& run, const ActorPtr& a)
{
    run.touch(a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY());
}

} // namespace

TEST(LevelTwo, PlaysFromTheSmashedPlatformThroughTheLockAndTheBreakablesToTheEndCard)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_EQ(run.scene(), 2);
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr lock = actor(LOCK), c1 = actor(C1), c2 = actor(C2), box = actor(COIN_BOX), wide = actor(PLATFORM_49),
                   push = actor(PUSH_BLOCK);
    ASSERT_TRUE(lock && c1 && c2 && box && wide && push);
    // The level's start marks the level-select tutorial done and saves it.
    run.frame();
    EXPECT_TRUE(run.attribute("Tutorial_LevelSelect01_Completed").asBool());
    EXPECT_NE(levelrun::saveText().find("Tutorial_LevelSelect01_Completed"), std::string::npos);
    EXPECT_TRUE(tileAt(4, 11));
    EXPECT_TRUE(tileAt(4, 12));

    // He drops onto the double shaking platform and smashes it in slow motion; its tiles go.
    const ActorPtr platform = actor(PLATFORM_133);
    ASSERT_TRUE(run.until([&] { return platform->recycled; }, 300));
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    EXPECT_FALSE(tileAt(4, 11));
    EXPECT_FALSE(tileAt(4, 12));

    // He lands on the upper floor and walks right: the key, then the one-tile block shakes under him.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 150; }, 300));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");
    ASSERT_TRUE(run.until([&] { return actor(KEY)->getAnimation() == "Taken"; }, 300));
    EXPECT_TRUE(lock->getValue("LockBlockBehavior", "_HaveKey").asBool());
    ASSERT_TRUE(run.until([&] { return actor(BLOCK_35)->getAnimation() == "Shaking"; }, 100));
    EXPECT_FALSE(actor(BLOCK_35)->recycled);

    // C1 is a gap until it is touched: it rises and its partner C2 goes in.
    EXPECT_FALSE(tileAt(7, 16));
    EXPECT_TRUE(tileAt(3, 16));
    touchActor(run, c1);
    ASSERT_TRUE(run.until([&] { return c1->getAnimation() == "Out" && tileAt(7, 16) && tileAt(7, 17); }, 30));
    EXPECT_EQ(c2->getAnimation(), "In");
    EXPECT_FALSE(tileAt(3, 16));
    EXPECT_FALSE(tileAt(3, 17));

    // Over C1 to the wall, back, and a tap on the lock while he stands on it opens it.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 500));
    ASSERT_TRUE(run.until([&] { return run.heroCentreX() <= 490; }, 300));
    touchActor(run, lock);
    ASSERT_TRUE(run.until([&] { return lock->getAnimation() == "In" || lock->getAnimation() == "In_Pressed"; }, 20));
    EXPECT_FALSE(tileAt(7, 14));
    EXPECT_FALSE(tileAt(7, 15));

    // He falls onto the coin box and smashes it: its coin appears and he takes it.
    ASSERT_TRUE(run.until([&] { return box->recycled; }, 200));
    EXPECT_FALSE(tileAt(10, 14));
    ASSERT_TRUE(run.until([&] { return run.attribute("CoinsCollected").asDouble() == 1; }, 100));

    // He lands on the wide platform, which shakes under him and holds, and walks left.
    ASSERT_TRUE(run.until([&] { return wide->getAnimation() == "Shaking"; }, 200));
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 200));
    EXPECT_FALSE(wide->recycled);
    EXPECT_EQ(run.heroValue("_Direction").toString(), "left");

    // On the breakable push block a tap drops him at once; 100 ms later it breaks in slow motion.
    ASSERT_TRUE(run.until([&] { return run.heroCentreX() <= 395; }, 300));
    touchActor(run, push);
    const int touched = run.frameNo;
    ASSERT_TRUE(run.until([&] { return push->getAnimation() == "Empty"; }, 20));
    EXPECT_GE(run.frameNo - touched, 10);
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    EXPECT_FALSE(push->isBehaviorEnabled("PushformBehavior"));
    EXPECT_FALSE(tileAt(11, 11));
    EXPECT_FALSE(tileAt(11, 12));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(37)).empty()); // the fragments

    // The exit, the end card with the coin, the level marked and saved.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 300));
    ASSERT_TRUE(run.until([&] { return !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 400));
    auto levels = run.attribute("LevelsCompleted").map();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->get("Level_002").toString(), "2,1");
    EXPECT_FALSE(levels->has("Level_003"));
    EXPECT_NE(levelrun::saveText().find("\"Level_002\":\"2,1\""), std::string::npos);
}
