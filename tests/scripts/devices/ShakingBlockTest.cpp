// The least form of the breakable blocks that levels stand on: the cells they hold, the coin the
// coin box leaves, and the breakable push block that breaks only once.
#include "scripts/level/LevelRun.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/devices/ShakingBlock.h"

#include <gtest/gtest.h>

using levelrun::LevelRun;
using zorvane::Engine;
using zorvane::behavior::Script;

namespace {

bool tileAt(int row, int col)
{
    return Script::tileExistsAt(row, col, Engine::engine->getLayerByName("Collision"));
}

} // namespace

TEST(ShakingBlock, HoldsTheCellsOfItsTypeFromTheRowBelowItsTop)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        int32_t type;
        double x, y, width, height;
        Cells cells;
    };
    const Case cases[] = {
        {35, 416, 224, 32, 32, {{7, 13}}},
        {49, 416, 352, 192, 32, {{11, 13}, {11, 14}, {11, 15}, {11, 16}, {11, 17}, {11, 18}}},
        {133, 352, 128, 64, 32, {{4, 11}, {4, 12}}},
        // A block set a little off the grid keeps to the cells its top rows fall in.
        {133, 340, 120, 64, 32, {{4, 10}, {4, 11}}},
        {265, 448, 320, 32, 32, {{10, 14}}},
        {104, 352, 352, 64, 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(scripts::ShakingBlock::cells(c.type, c.x, c.y, c.width, c.height), c.cells);
    }
}

TEST(ShakingBlock, ACoinBoxTakenAwayLeavesItsCoinAndFreesItsCell)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    auto box = run.engine().getActor(10);
    ASSERT_TRUE(box);
    ASSERT_TRUE(tileAt(10, 14));
    const auto coinsBefore = scripts::menu::liveActorsOfType(167).size();
    Script::recycleActor(box);
    EXPECT_FALSE(tileAt(10, 14));
    auto coins = scripts::menu::liveActorsOfType(167);
    ASSERT_EQ(coins.size(), coinsBefore + 1);
    // Where the box stood: (448, 320), 32 px square.
    EXPECT_EQ(coins.back()->getXCenter(), 464);
    EXPECT_EQ(coins.back()->getYCenter(), 336);
    // Another breakable leaves nothing behind but its free cells.
    auto single = run.engine().getActor(7);
    Script::recycleActor(single);
    EXPECT_FALSE(tileAt(7, 13));
    EXPECT_EQ(scripts::menu::liveActorsOfType(167).size(), coinsBefore + 1);
}

TEST(BreakablePushBlock, BreaksOnceAndASecondBreakChangesNothing)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    auto block = run.engine().getActor(12);
    ASSERT_TRUE(block);
    ASSERT_TRUE(tileAt(11, 11));
    block->shout("_customEvent_BreakSelf", {});
    EXPECT_EQ(block->getAnimation(), "Empty");
    EXPECT_FALSE(block->isBehaviorEnabled("PushformBehavior"));
    EXPECT_FALSE(tileAt(11, 11));
    EXPECT_FALSE(tileAt(11, 12));
    const auto pieces = scripts::menu::liveActorsOfType(37).size();
    EXPECT_GT(pieces, 0u);
    block->shout("_customEvent_BreakSelf", {});
    EXPECT_EQ(scripts::menu::liveActorsOfType(37).size(), pieces);
    // The pieces go once they have flown.
    for (int i = 0; i < 70; ++i) run.frame();
    EXPECT_TRUE(scripts::menu::liveActorsOfType(37).empty());
}
