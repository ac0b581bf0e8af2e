/*
 * Puts the root sprite on a real stage and checks that being added is what triggers the fit. Each
 * test loads a configuration first, then creates the stage and the root, and adds the root last,
 * since the set-up reads that configuration. The results are spread over the sprite, its mask
 * layer and the statics of Universal and Engine, so the fixture resets those statics around each
 * test.
 */
#include "app/Universal.h"

#include "platform/device/DeviceScreen.h"
#include "platform/display/Stage.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace universal_test {

using app::Universal;
using zorvane::Config;
using zorvane::Engine;

class RootSprite : public testing::Test {
protected:
    void SetUp() override
    {
        Config::resetStatics();
        Engine::resetStatics();
        Universal::resetStatics();
        platform::device::resetDeviceScreen();
    }
    void TearDown() override
    {
        Config::resetStatics();
        Engine::resetStatics();
        Universal::resetStatics();
        Engine::isIPhone6 = false;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it covers the resets
    // as well as the test body.
    zorvane::lang::TraceCapture quiet;
};

TEST_F(RootSprite, FitsItselfToTheStageOnceWhenAddedAndLetterboxesInModeThree)
{
    Config::loadFromString(R"({"stageWidth": 320, "stageHeight": 480, "scaleMode": "SCALE_TO_FIT_LETTERBOX",
                               "scales": ["1x", "2x"]})");
    auto stage = platform::display::Stage::create(750, 1334, 65, 0);
    auto root = Universal::create();
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->maskLayer, nullptr);

    stage->addChild(root);
    // Stops the test here on failure, because the lines below go through this pointer.
    ASSERT_NE(root->maskLayer, nullptr);
    EXPECT_EQ(root->maskLayer->name, "Mask Layer");
    EXPECT_EQ(Engine::stage, stage);
    EXPECT_EQ(Engine::IMG_BASE, "2x");
    EXPECT_DOUBLE_EQ(root->scaleX, 1.171875);
    EXPECT_DOUBLE_EQ(root->y, 104.5);
    EXPECT_EQ(Universal::logicalHeight, 480);
    EXPECT_TRUE(Engine::isIPhone6);

    // Bars above and below the game, in the sprite's own coordinates.
    const auto bars = root->maskLayer->graphics.bounds();
    ASSERT_TRUE(bars);
    const double my = 104.5 / 1.171875;
    EXPECT_NEAR(bars->y, -my, 1e-9);
    // The bounds span both bars and the 960 units of stage between them: 960 + 2 * 89.17 =
    // 1138.35.
    EXPECT_NEAR(bars->height, 960 + 2 * my, 1e-9);
    EXPECT_NEAR(bars->width, 640, 1e-9);

    // Taken off and put back, it does not set itself up again.
    Engine::IMG_BASE = "unchanged";
    // A second set-up would write "2x" over the marker value just stored.
    stage->removeChild(root);
    stage->addChild(root);
    EXPECT_EQ(Engine::IMG_BASE, "unchanged");
}

TEST_F(RootSprite, DrawsNoBarsWhenTheStageGrowsToTheScreen)
{
    Config::loadFromString(R"({"stageWidth": 320, "stageHeight": 480, "scaleMode": "SCALE_TO_FIT_FULLSCREEN",
                               "scales": ["1x", "2x"], "autorotate": true})");
    platform::device::setDeviceScreen({.width = 750, .height = 1334, .insets = {0, 40, 0, 0}, .nativeScale = 1});
    auto stage = platform::display::Stage::create(750, 1334, 65, 0);
    auto root = Universal::create();
    stage->addChild(root);
    EXPECT_FALSE(root->maskLayer->graphics.bounds());
    EXPECT_EQ(Universal::logicalHeight, 569);
    EXPECT_EQ(Universal::topInset, 18); // 40 / (2 * 1.1722) rounded up, mirrored to the bottom
    EXPECT_EQ(Universal::bottomInset, 18);
    // TearDown leaves the device screen alone, so the one set above is put back here.
    platform::device::resetDeviceScreen();
}

} // namespace universal_test
