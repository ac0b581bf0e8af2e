/*
 * Puts the preloader on a real stage with one root sprite and checks when it leaves that stage and
 * runs its completion callbacks. Loading reports come through `onUpdate` and `onLoaded`; a raised
 * `adPlaying` holds the departure back until `adFinished`, and an ad that ends first leaves the
 * screen waiting for the assets.
 */
#include "scripts/ZorvanePreloader.h"

#include "platform/display/Stage.h"

#include <gtest/gtest.h>

using scripts::ZorvanePreloader;

namespace {

// A stage with a root sprite on it, as the start-up leaves them before the loading screen.
struct LoadingStage : testing::Test {
    platform::display::StagePtr stage = platform::display::Stage::create(320, 480, 65, 0);
    platform::display::SpritePtr root = std::make_shared<platform::display::Sprite>();
    void SetUp() override { stage->addChild(root); }
};

} // namespace

TEST_F(LoadingStage, StaysAboveTheRootThroughProgressAndGoesAwayOnCompletion)
{
    auto screen = ZorvanePreloader::create(*stage);
    // The root holds index 0, so index 1 puts the screen in front of it.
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
    // The count is the latest value passed, 2, not the sum of both calls, 3.
    EXPECT_EQ(screen->loadedSoFar(), 2);

    screen->onLoaded();
    EXPECT_TRUE(screen->ready);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(LoadingStage, WaitsForAPlayingAdBeforeGoingAway)
{
    auto screen = ZorvanePreloader::create(*stage);
    int completions = 0;
    screen->onComplete.push_back([&] { ++completions; });
    screen->adPlaying = true;
    screen->onLoaded();
    // Loading is recorded even while the ad runs; only the detaching and the callback are put off.
    EXPECT_TRUE(screen->ready);
    EXPECT_EQ(screen->parent(), stage.get());
    EXPECT_EQ(completions, 0);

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
