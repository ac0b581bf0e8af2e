/*
 * Checks how a wrapped bitmap turns logical positions into display coordinates at an asset scale
 * of 2. The tests set a position, anchor, origin or tween on a 32 x 32 image, then read the
 * coordinates of the wrapper or of its inner image. Scale and tween manager are process-wide
 * state, so the fixture sets them before a test and puts them back afterwards.
 */
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapTweenProperties.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

namespace bitmap_wrapper_test {

namespace {

using zorvane::graphics::BitmapWrapper;
using zorvane::utils::motion::TweenManager;

class BitmapWrapperTest : public testing::Test {
protected:
    void SetUp() override
    {
        TweenManager::resetStatics();
        zorvane::Engine::SCALE = 2;
    }
    void TearDown() override
    {
        TweenManager::resetStatics();
        zorvane::Engine::SCALE = 1;
    }
    std::shared_ptr<BitmapWrapper> image = std::make_shared<BitmapWrapper>(
        std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(32, 32)));
};

TEST_F(BitmapWrapperTest, PlacesTheImageInLogicalPixelsFromItsParentsAnchor)
{
    image->set_imgX(7);
    EXPECT_EQ(image->x, 14);
    auto anchor = std::make_shared<platform::geom::Point>(platform::geom::Point{10, 4});
    image->setParentAnchor(anchor);
    image->set_imgY(3);
    image->updatePosition();
    // The anchor is subtracted after scaling: 7 x 2 - 10 = 4, and for y 3 x 2 - 4 = 2.
    EXPECT_EQ(image->x, 4);
    EXPECT_EQ(image->y, 2);
    // The anchor is shared, not copied: a change shows at the next update.
    anchor->x = 0;
    image->updateScale();
    EXPECT_EQ(image->x, 14);
    // The wrapper does not keep the anchor alive: once the test lets go of it, y is plain 3 x 2 =
    // 6 again.
    anchor.reset();
    image->updatePosition();
    EXPECT_EQ(image->y, 6);
}

TEST_F(BitmapWrapperTest, MovingTheOriginLeavesTheImageWhereItIs)
{
    image->set_imgX(5);
    image->set_imgY(5);
    image->setOrigin(16, 16);
    EXPECT_EQ(image->get_imgX(), 5);
    // The origin scales to 32. The wrapper moves forward by it, 10 + 32, and the inner image back
    // by it, so the sum is unchanged.
    EXPECT_EQ(image->x, 42);
    EXPECT_EQ(image->img->x, -32);
    // The image's corner on the parent stays at imgX x SCALE.
    EXPECT_EQ(image->x + image->img->x, 10);
    image->set_imgX(6);
    EXPECT_EQ(image->x + image->img->x, 12);
}

TEST_F(BitmapWrapperTest, TweensMoveThroughTheImagePositionAndStopWithTheWrapper)
{
    auto tweens = image->get_tweenProps();
    EXPECT_EQ(image->get_tweenProps(), tweens);
    tweens->xy->tween(0, 10, 0, 20, nullptr, 100);
    TweenManager::update(50);
    EXPECT_EQ(image->get_imgX(), 5);
    EXPECT_EQ(image->y, 20);
    tweens->cancel();
    TweenManager::update(50);
    EXPECT_EQ(image->get_imgX(), 5);
    tweens->alpha->tween(1, 0, nullptr, 100);
    // Held separately so that its state can still be read once the wrapper is gone; the final
    // update then runs without a wrapper to move.
    auto alpha = tweens->alpha;
    tweens.reset();
    image.reset();
    EXPECT_FALSE(alpha->active);
    TweenManager::update(50);
}

} // namespace

} // namespace bitmap_wrapper_test
