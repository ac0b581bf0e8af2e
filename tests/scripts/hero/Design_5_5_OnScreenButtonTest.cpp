// The tappable block off the tile grid in level 1, and its pause-menu exit action.
#include "scripts/level/LevelRun.h"

#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace design_5_5_on_screen_button_test {

using levelrun::LevelRun;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int TOGGLE_BLOCK_B = 7;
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

// The toggle block carries the pause menu's exit action for its actor type 61. A game of its
// own gives it that type (the sample's pause menu has its own buttons): a "CurrentLevelSelectScene"
// of no scene goes to the title, traced once.
TEST(ToggleBlockMenu, TheExitActionGoesToTheTitleWhenThePageNamesNoScene)
{
    zorvane::testsupport::TemporaryFolder folder;
    zorvane::utils::SharedObject::reset();
    zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    tools::builder::Game description;
    std::string error;
    ASSERT_TRUE(tools::builder::readGameSource(description, R"(
atlas 0 Everything all-scenes=true members=all
group 3 Actors
attribute touchMap map {}
attribute CurrentLevelSelectScene text NoSuchPage
sprite 1061 ExitArt default=0
animation 1061 0 Out frame=64x32
animation 1061 1 Pressed frame=64x32
animation 1061 2 In frame=64x32
actortype 61 ExitButton sprite=1061 body=static pausable=false
behavior 5 Design_5_5_OnScreenButton name=PushformBehavior kind=actor
field Design_5_5_OnScreenButton _NormalAnimation text Out label="Normal Animation"
field Design_5_5_OnScreenButton _PressedAnimation text Pressed label="Pressed Animation"
attach 61 Design_5_5_OnScreenButton _NormalAnimation=Out _PressedAnimation=Pressed
)", "game.txt", error)) << error;
    ASSERT_TRUE(tools::builder::readSceneSource(description, "scene 1 Level size=320x480 tile=32x32\nlayer 0 Main order=0\n"
                                                             "actor 1 ExitButton 100 100 layer=0\n", "scene-1.txt", error)) << error;
    ASSERT_TRUE(tools::builder::readSceneSource(description, "scene 17 TitleScreen size=320x480 tile=32x32\nlayer 0 Main order=0\n",
                                                "scene-17.txt", error)) << error;
    zorvane::testsupport::EngineHarness game(description, {.sceneID = 1});
    platform::app::StageInput input(game.stage);
    auto exit = game.engine().getActor(1);
    ASSERT_TRUE(exit);
    for (int i = 0; i < 100 && !exit->getValue("PushformBehavior", "_Active").asBool(); ++i) game.steps(1);
    ASSERT_TRUE(exit->getValue("PushformBehavior", "_Active").asBool());
    input.finger(platform::app::FingerPhase::Down, 1, 132, 116, uint32_t(game.now));
    game.steps(3);
    input.finger(platform::app::FingerPhase::Up, 1, 132, 116, uint32_t(game.now));
    for (int i = 0; i < 200 && game.engine().scene->ID == 1; ++i) game.steps(1);
    EXPECT_EQ(game.engine().scene->ID, TITLE_SCENE);
    long traced = 0;
    for (const auto& line : game.traces.lines()) traced += line.find("\"NoSuchPage\" names no scene") != std::string::npos;
    EXPECT_EQ(traced, 1);
    zorvane::utils::SharedObject::reset();
}

} // namespace design_5_5_on_screen_button_test
