/*
 * Checks the life of the loading screen on a small stage, without an engine. Creating the screen
 * puts it on the stage, onUpdate passes progress on to the stage's loaderInfo, and onLoaded marks
 * it ready. Leaving the stage and running the onComplete callbacks needs both the loading done and
 * no ad playing, so the tests call onLoaded and adFinished in different orders.
 */
#include "scripts/frontend/ZorvanePreloader.h"

#include "platform/display/Stage.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvane_preloader_test {

using scripts::ZorvanePreloader;

// A stage with a root sprite on it, as the start-up leaves them before the loading screen.
struct LoadingStage : testing::Test {
    platform::display::StagePtr stage = platform::display::Stage::create(320, 480, 65, 0);
    platform::display::SpritePtr root = std::make_shared<platform::display::Sprite>();
    // The root takes child index 0, so a screen added above it sits at 1.
    void SetUp() override { stage->addChild(root); }
};

TEST_F(LoadingStage, StaysAboveTheRootThroughProgressAndGoesAwayOnCompletion)
{
    auto screen = ZorvanePreloader::create(*stage);
    std::vector<std::string> heard;
    auto listen = [&](const char* type) {
        // The type is captured by copy because the parameter ends with each call of listen; the
        // list is shared by reference, so it records the order across both event types.
        stage->loaderInfo->addEventListener(type, zorvane::lang::Function::closure([&heard, type](const zorvane::lang::Args&) {
            heard.emplace_back(type);
            return zorvane::lang::Value();
        }));
    };
    listen(platform::display::PROGRESS);
    listen(platform::display::COMPLETE);
    stage->focus = root;
    EXPECT_EQ(stage->getChildIndex(screen.get()), 1);
    int completions = 0;
    screen->onComplete.push_back([&] {
        EXPECT_EQ(screen->parent(), nullptr); // detached before the engine starts
        ++completions;
    });
    screen->onUpdate(1, 3);
    screen->onUpdate(2, 3);
    EXPECT_EQ(screen->parent(), stage.get());
    EXPECT_EQ(completions, 0);
    // The count is the latest one passed, not a sum: 1 then 2 gives 2, not 3.
    EXPECT_EQ(screen->loadedSoFar(), 2);
    EXPECT_EQ(stage->loaderInfo->bytesLoaded, 2);
    EXPECT_EQ(stage->loaderInfo->bytesTotal, 3);
    EXPECT_FALSE(stage->loaderInfo->complete);
    EXPECT_EQ(stage->focus.lock(), root); // the keyboard focus stays while loading

    screen->onLoaded();
    EXPECT_TRUE(screen->ready);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_TRUE(stage->loaderInfo->complete);
    EXPECT_EQ(heard, (std::vector<std::string>{"progress", "progress", "complete"}));
    // Completion clears the focus even though the root that held it is still on the stage.
    EXPECT_EQ(stage->focus.lock(), nullptr);
}

TEST_F(LoadingStage, WaitsForAPlayingAdBeforeGoingAway)
{
    auto screen = ZorvanePreloader::create(*stage);
    int completions = 0;
    screen->onComplete.push_back([&] { ++completions; });
    screen->adPlaying = true;
    screen->onLoaded();
    EXPECT_TRUE(screen->ready);
    EXPECT_EQ(screen->parent(), stage.get());
    EXPECT_EQ(completions, 0);

    // Loading is already done here, so the ad's end alone completes the hand-over.
    screen->adFinished();
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingStage, AnAdEndingBeforeTheAssetsAreLoadedChangesNothing)
{
    auto screen = ZorvanePreloader::create(*stage);
    int completions = 0;
    screen->onComplete.push_back([&] { ++completions; });
    screen->adPlaying = true;
    screen->adFinished();
    EXPECT_EQ(screen->parent(), stage.get());
    EXPECT_EQ(completions, 0);
}

} // namespace zorvane_preloader_test
