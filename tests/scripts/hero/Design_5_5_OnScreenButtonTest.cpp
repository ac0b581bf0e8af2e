// The tappable block off the tile grid and the pause menu's exit button, in level 1.
#include "scripts/level/LevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

using levelrun::LevelRun;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int TOGGLE_BLOCK_B = 7;
constexpr int EXIT_BUTTON = 61;
constexpr int TITLE_SCENE = 17;

bool solid(LevelRun& run, int row, int col)
{
    return Script::tileExistsAt(row, col, run.engine().getLayerByName("Collision"));
}

// A tap on an actor's middle, and the frames until the finger is up again.
void tap(LevelRun& run, const levelrun::ActorPtr& actor)
{
    run.touch(actor->getXCenter() - Script::getScreenX(), actor->getYCenter() - Script::getScreenY());
    for (int i = 0; i < 30; ++i) run.frame();
}

} // namespace

// A block whose top is 6 px above a row line puts its tiles into the row 10 px below its top,
// and its press and release take and put the same row: none is left behind in the row above.
TEST(ToggleBlock, OffTheGridItUsesTheRowTenPixelsBelowItsTopThroughout)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    // Columns 16 and 17, top at y 154: the row of y 164 is 5, the row of the top 4.
    auto block = Script::createRecycledActorOnLayer(Script::getActorType(TOGGLE_BLOCK_B), 512, 154,
                                                    run.engine().getLayerByName("Collision"));
    ASSERT_TRUE(block);
    ASSERT_TRUE(run.until([&] { return block->getValue("PushformBehavior", "_Active").asBool(); }, 100));
    const struct {
        const char* when;
        bool filled;
    } steps[] = {{"start", true}, {"after the first tap", false}, {"after the second tap", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.when);
        if (std::string_view(step.when) != "start") tap(run, block);
        EXPECT_EQ(solid(run, 5, 16), step.filled);
        EXPECT_EQ(solid(run, 5, 17), step.filled);
        EXPECT_FALSE(solid(run, 4, 16));
        EXPECT_FALSE(solid(run, 4, 17));
    }
}

TEST(PauseMenu, TheExitButtonGoesToTheTitleWhenThePageNamesNoScene)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Script::setGameAttribute("CurrentLevelSelectScene", Value("NoSuchPage"));
    run.frame();
    auto exit = Script::createRecycledActor(Script::getActorType(EXIT_BUTTON), 420, 100, Script::FRONT);
    ASSERT_TRUE(exit);
    ASSERT_TRUE(run.until([&] { return exit->getValue("PushformBehavior", "_Active").asBool(); }, 100));
    tap(run, exit);
    ASSERT_TRUE(run.until([&] { return run.scene() != 1; }, 200));
    EXPECT_EQ(run.scene(), TITLE_SCENE);
    EXPECT_EQ(run.tracesWith("\"NoSuchPage\" names no scene"), 1);
}
