/*
 * Checks how background images move and animate as the camera and time advance. Loading a layer
 * takes the image and frames from its model and settles the scroll factor; each position update
 * then shifts the bitmap and counts the time towards the next frame. Scrolling bitmaps are tested
 * on their own, both when they follow the camera and when they move by themselves. The expected
 * numbers rest on the static screen and scene sizes set before each test.
 */
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/ScrollingBitmap.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <gtest/gtest.h>

namespace background_layer_test {

namespace {

using namespace zorvane::models::scene;
using zorvane::Engine;
using platform::image::PixelImage;

class BackgroundLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::SCALE = 1;
        Engine::screenWidth = 320;
        Engine::screenHeight = 480;
        Engine::sceneWidth = 1000;
        Engine::sceneHeight = 480;
    }
    void TearDown() override { Engine::SCALE = 1; }
};

TEST_F(BackgroundLayerTest, APlainImageBetweenScreenAndSceneWidthGetsTheAutomaticParallax)
{
    struct Case {
        int width;
        double factor;
    };
    // The factor is 1 - (scene - image) / (scene - screen), for width 600 thus 1 - 400 / 680,
    // about 0.41. It applies strictly between the two widths: 320 and 1000 themselves give 0.
    const Case cases[] = {{600, 1 - 400.0 / 680}, {320, 0}, {1000, 0}, {1200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        layers::BackgroundLayer layer(1, "Sky", 0, 1, 1, 1, std::nullopt, -1, false);
        layer.model = std::make_shared<zorvane::models::background::ImageBackground>(
            -1, -1, "", std::vector<int32_t>{}, 0, 0, false);
        layer.model->img = PixelImage::create(c.width, 100);
        layer.model->frames = {layer.model->img};
        layer.load();
        EXPECT_NEAR(layer.scrollFactorX, c.factor, 1e-12);
        layer.updatePosition(101, 0, 10);
        // For width 600 the camera at 101 gives 41.59, cut to 41, so the layer stands at -41.
        EXPECT_EQ(layer.x, -std::trunc(c.factor * 101)) << "whole pixels";
    }
}

TEST_F(BackgroundLayerTest, ScrollingBitmapsWrapParallaxAndSelfScroll)
{
    ScrollingBitmap parallax(PixelImage::create(640, 100), 0, 0, 0.5, 0, 1, true);
    parallax.update(2000, 0, 10);
    // The camera at 2000 with factor 0.5 gives 1000, and less one period of 640 leaves 360. A copy
    // of the image one period further right covers the space this opens.
    EXPECT_EQ(parallax.xPos, -360);
    EXPECT_EQ(parallax.images[2]->x, -360 + 640);

    Engine::SCALE = 2;
    ScrollingBitmap scrolling(PixelImage::create(640, 100), 5, 0);
    // Each update moves the bitmap by 1 pixel here, so 640 updates reach exactly one period. That
    // value is still kept; only the next update goes beyond it and starts again at 0.
    for (int step = 1; step <= 640; ++step) scrolling.update(0, 0, 10);
    EXPECT_DOUBLE_EQ(scrolling.xP, 640);
    scrolling.update(0, 0, 10);
    EXPECT_DOUBLE_EQ(scrolling.xP, 0) << "reset to 0 beyond one period";
    scrolling.stop();
    scrolling.update(0, 0, 10);
    EXPECT_DOUBLE_EQ(scrolling.xP, 0);
}

TEST_F(BackgroundLayerTest, FramesAdvanceWhenTheirTimeIsReachedAndDropTheExcess)
{
    layers::BackgroundLayer layer(1, "Sky", 0, 0, 0, 1, std::nullopt, -1, false);
    auto model = std::make_shared<zorvane::models::background::ImageBackground>(-1, -1, "", std::vector<int32_t>{100, 100},
                                                                               0, 0, false);
    model->frames = {PixelImage::create(10, 10), PixelImage::create(10, 10)};
    model->img = model->frames[0];
    layer.model = model;
    layer.load();
    ASSERT_TRUE(layer.isAnimated);
    // Nine updates of 10 make 90, short of the frame's 100. The tenth reaches 100 exactly, which
    // is already enough to change the frame and set the time back to 0.
    for (int step = 1; step <= 9; ++step) layer.updatePosition(0, 0, 10);
    EXPECT_EQ(layer.currIndex, 0);
    layer.updatePosition(0, 0, 10);
    EXPECT_EQ(layer.currIndex, 1);
    EXPECT_EQ(layer.currTime, 0);
    EXPECT_EQ(layer.bitmap->bitmapData, model->frames[1]);
}

TEST_F(BackgroundLayerTest, AMissingModelIsTracedAndLeavesTheLayerEmpty)
{
    zorvane::lang::TraceCapture traces;
    layers::BackgroundLayer layer(1, "Sky", 0, 0, 0, 1, std::nullopt, -1, false);
    // No model was assigned and the layer's background ID is -1, so loading must report the
    // problem and return without adding a bitmap.
    layer.load();
    EXPECT_TRUE(traces.contains("Could not load a background"));
    EXPECT_EQ(layer.numChildren(), 0);
}

} // namespace

} // namespace background_layer_test
