#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/G.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "support/platform/FixedScene.h"
#include "zorvane/models/actor/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

namespace bitmap_animation_test {

namespace {

using zorvane::graphics::BitmapAnimation;
using zorvane::models::actor::Animation;

std::shared_ptr<Animation> strip(std::vector<int32_t> durations, bool looping = true, bool sync = false)
{
    const auto frames = static_cast<int32_t>(durations.size());
    return Animation::create(1, "strip", nullptr, {}, {}, looping, sync, 32 * frames, 16, 16, 8, durations, frames,
                             frames, 1);
}

class BitmapAnimationTest : public testing::Test {
protected:
    void SetUp() override { zorvane::Engine::SCALE = 2; }
    void TearDown() override { zorvane::Engine::SCALE = 1; }
};

TEST_F(BitmapAnimationTest, CentresTheFrameOnItsParentsOriginAtTheAssetScale)
{
    BitmapAnimation player(strip({100, 100}));
    EXPECT_EQ(player.x, -32);
    EXPECT_EQ(player.y, -16);
    EXPECT_EQ(player.displayWidth(), 64);
    EXPECT_EQ(player.getNumFrames(), 2);
}

// One frame of 32 x 24 game pixels (64 x 48 at the asset scale 2), see-through but for a soft
// 10 x 6 picture at (40, 30), held whole and held as the picture alone with its place (with the
// see-through ring around it that the animation gives a picture on loading).
struct HeldTwice {
    std::shared_ptr<Animation> whole, part;
};

HeldTwice heldTwice()
{
    auto picture = platform::image::PixelImage::create(10, 6, true, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) picture->setPixel32(x, y, uint32_t(40 * x + 20) << 24 | 0x00C08020u | uint32_t(40 * y));
    auto frame = platform::image::PixelImage::create(64, 48, true, 0);
    frame->copyPixels(*picture, picture->rect(), {40, 30});
    HeldTwice twice;
    twice.whole = Animation::create(1, "frame", nullptr, {}, {}, false, false, 32, 24, 16, 12, {100}, 1, 1, 1);
    twice.whole->frames[0] = frame;
    twice.part = Animation::create(1, "frame", nullptr, {}, {}, false, false, 32, 24, 16, 12, {100}, 1, 1, 1);
    auto ringed = platform::image::PixelImage::create(12, 8, true, 0);
    ringed->copyPixels(*picture, picture->rect(), {1, 1});
    twice.part->frames[0] = ringed;
    twice.part->pictureCanvas = platform::image::PictureCanvas{{39, 29}, 64, 48};
    return twice;
}

// The player in a parent that is moved by a fraction of a pixel, grown and turned, drawn smoothed.
platform::image::PixelImagePtr drawn(BitmapAnimation& player)
{
    auto parent = std::make_shared<platform::display::Sprite>();
    auto shown = std::shared_ptr<BitmapAnimation>(&player, [](BitmapAnimation*) {});
    player.smoothing = true;
    parent->addChild(shown);
    parent->x = 60.3;
    parent->y = 50.6;
    parent->scaleX = parent->scaleY = 1.2;
    parent->rotation = 30;
    platform::render::software::SoftwareRenderer renderer;
    renderer.render(*parent, {.width = 128, .height = 128, .background = 0xFF000000});
    parent->removeChild(shown);
    return renderer.capture();
}

// A frame held as its picture alone is the whole frame to everything that can see it: the
// player is placed and bounded as the frame, and draws the same pixels.
TEST_F(BitmapAnimationTest, AFrameHeldAsItsPictureAloneShowsAsTheWholeFrame)
{
    auto [whole, part] = heldTwice();
    BitmapAnimation wholePlayer(whole), partPlayer(part);
    EXPECT_EQ(partPlayer.x, -32);
    EXPECT_EQ(partPlayer.y, -24);
    const auto bounds = partPlayer.contentBounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(*bounds, (platform::geom::Rectangle{0, 0, 64, 48})) << bounds->width << " x " << bounds->height;
    EXPECT_EQ(partPlayer.bitmapData->width(), 12) << "the picture alone is drawn";
    auto fromWhole = drawn(wholePlayer), fromPart = drawn(partPlayer);
    ASSERT_TRUE(fromWhole && fromPart);
    int shown = 0;
    for (uint32_t pixel : fromWhole->pixels()) shown += pixel != 0xFF000000u;
    EXPECT_GT(shown, 60) << "the picture is on the frame drawn";
    // The picture's place goes into the drawing's transform: it is rounded there a little otherwise.
    EXPECT_LE(testsupport::largestChannelDifference(*fromWhole, *fromPart), 1);
}

// Whoever takes the image shown gets the whole frame, at its size, with the picture at its place,
// and it is the image shown, so what is changed in it shows: the frame is whole from then on,
// and another player takes it up when it shows the frame again (the actors' players at once,
// through their sprite).
TEST_F(BitmapAnimationTest, TheImageOfAFrameHeldAsItsPictureAloneIsTheWholeFrame)
{
    auto [whole, part] = heldTwice();
    BitmapAnimation player(part), other(part);
    auto image = player.getCurrentImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 48);
    EXPECT_EQ(image->pixels().size(), whole->frames[0]->pixels().size());
    EXPECT_TRUE(std::equal(image->pixels().begin(), image->pixels().end(), whole->frames[0]->pixels().begin()));
    EXPECT_EQ(part->frames[0], image);
    EXPECT_EQ(player.bitmapData, image);
    EXPECT_FALSE(player.canvas);
    other.reset();
    EXPECT_EQ(other.bitmapData, image);
    EXPECT_FALSE(other.canvas);
}

// Filters may colour the see-through rest of a frame too: they work on the whole frame.
TEST_F(BitmapAnimationTest, AFilteredFrameHeldAsItsPictureAloneIsFilteredWhole)
{
    auto [whole, part] = heldTwice();
    BitmapAnimation player(part);
    platform::geom::ColorMatrixFilter opaque;
    opaque.matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255};
    player.setFilter(std::vector<platform::geom::ColorMatrixFilter>{opaque});
    auto image = player.getCurrentImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(image->getPixel32(41, 31) | 0xFF000000u, whole->frames[0]->getPixel32(41, 31) | 0xFF000000u);
    EXPECT_EQ(part->frames[0]->width(), 12) << "the animation still holds the picture alone";
}

TEST_F(BitmapAnimationTest, ThroughTheDrawingContextThePictureKeepsItsPlaceAndTurnsWithTheFrame)
{
    auto badge = Animation::create(1, "badge", nullptr, {}, {}, false, false, 284, 864, 142, 432, {100}, 1, 1, 1);
    badge->frames[0] = platform::image::PixelImage::create(40, 20, true, 0xFF336699);
    badge->pictureCanvas = platform::image::PictureCanvas{{244, 844}, 284, 864};
    BitmapAnimation player(badge);
    platform::display::Graphics graphics;
    zorvane::graphics::G g;
    g.graphics = &graphics;
    auto fillAt = [&] {
        const auto& commands = graphics.commands();
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (auto* fill = std::get_if<platform::display::Graphics::BeginFill>(&*it))
                return std::pair{std::get<platform::display::Graphics::BitmapFill>(fill->fill).matrix.tx,
                                 std::get<platform::display::Graphics::BitmapFill>(fill->fill).matrix.ty};
        return std::pair{-1.0, -1.0};
    };
    player.draw(g, 0, 0, 0, 1);
    EXPECT_EQ(fillAt(), (std::pair{244.0, 844.0}));
    // A quarter turn carries the place round with the frame.
    player.draw(g, 0, 0, std::acos(0.0), 1);
    const auto [x, y] = fillAt();
    EXPECT_NEAR(x, -844, 1e-9);
    EXPECT_NEAR(y, 244, 1e-9);
}

// With 10 ms steps and 100 ms frames the second frame comes with the 11th update: the frame
// changes only once the timer is strictly above its duration, and the surplus carries.
TEST_F(BitmapAnimationTest, AdvancesStrictlyAfterTheDurationAndCarriesTheSurplus)
{
    BitmapAnimation player(strip({100, 100, 100}));
    for (int i = 0; i < 10; ++i) player.update(10);
    EXPECT_EQ(player.getCurrentFrame(), 0);
    player.update(10);
    EXPECT_EQ(player.getCurrentFrame(), 1);
    EXPECT_DOUBLE_EQ(player.timer, 10);
    for (int i = 0; i < 9; ++i) player.update(10);
    EXPECT_EQ(player.getCurrentFrame(), 1);
    player.update(10);
    EXPECT_EQ(player.getCurrentFrame(), 2);
}

TEST_F(BitmapAnimationTest, MovesAtMostOneFramePerCallAndCatchesUpStepByStep)
{
    BitmapAnimation player(strip({100, 100, 100, 100}));
    player.update(250);
    EXPECT_EQ(player.getCurrentFrame(), 1);
    EXPECT_DOUBLE_EQ(player.timer, 150);
    player.update(0);
    EXPECT_EQ(player.getCurrentFrame(), 2);
    EXPECT_DOUBLE_EQ(player.timer, 50);
    player.update(0);
    EXPECT_EQ(player.getCurrentFrame(), 2);
}

TEST_F(BitmapAnimationTest, LoopsOrStopsOnTheLastFrame)
{
    BitmapAnimation once(strip({10, 10, 10}, false));
    for (int i = 0; i < 10; ++i) once.update(11);
    EXPECT_TRUE(once.isFinished());
    EXPECT_EQ(once.getCurrentFrame(), 2);
    BitmapAnimation looping(strip({10, 10, 10}, true));
    for (int i = 0; i < 3; ++i) looping.update(11);
    EXPECT_EQ(looping.getCurrentFrame(), 0);
    EXPECT_FALSE(looping.isFinished());
    // A frame of 0 ms still shows for one step.
    BitmapAnimation zero(strip({0, 10}));
    EXPECT_EQ(zero.getCurrentFrame(), 0);
    zero.update(0);
    EXPECT_EQ(zero.getCurrentFrame(), 0);
    zero.update(1);
    EXPECT_EQ(zero.getCurrentFrame(), 1);
}

TEST_F(BitmapAnimationTest, AOneFrameAnimationIsFinishedFromTheStartUntilReset)
{
    BitmapAnimation single(strip({50}, false));
    EXPECT_TRUE(single.isFinished());
    single.reset();
    EXPECT_FALSE(single.isFinished());
    single.update(51);
    EXPECT_TRUE(single.isFinished());
    BitmapAnimation loop(strip({50}, true));
    loop.reset();
    loop.update(51);
    EXPECT_FALSE(loop.isFinished());
}

TEST_F(BitmapAnimationTest, SetFrameOutOfRangeShowsTheFirstAndAlwaysRestartsTheTimer)
{
    BitmapAnimation player(strip({100, 100, 100}, false));
    for (int frame : {-1, 3}) {
        player.setFrame(2);
        player.setFrame(frame);
        EXPECT_EQ(player.getCurrentFrame(), 0) << frame;
    }
    player.update(40);
    player.setFrame(0);
    EXPECT_EQ(player.timer, 0);
    EXPECT_FALSE(player.isFinished());
}

TEST_F(BitmapAnimationTest, DurationsChangeOnlyForThisPlayer)
{
    auto model = strip({100, 100});
    BitmapAnimation a(model);
    BitmapAnimation b(model);
    a.setFrameDuration(1, 30);
    a.setFrameDuration(5, 30);
    EXPECT_EQ(a.getFrameDurations(), (std::vector<int32_t>{100, 30}));
    EXPECT_TRUE(a.individualDurations);
    EXPECT_EQ(b.getFrameDurations(), (std::vector<int32_t>{100, 100}));
    EXPECT_EQ(model->durations, (std::vector<int32_t>{100, 100}));
    b.setFrameDurations(7);
    EXPECT_EQ(b.getFrameDurations(), (std::vector<int32_t>{7, 7}));
}

TEST_F(BitmapAnimationTest, ASynchronisedLoopFollowsTheSharedClock)
{
    auto model = strip({100, 100, 100}, true, true);
    BitmapAnimation a(model);
    BitmapAnimation b(model);
    model->sharedFrameIndex = 2;
    model->sharedTimer = 30;
    a.update(10);
    b.setFrame(1);
    b.update(10);
    EXPECT_EQ(a.getCurrentFrame(), 2);
    EXPECT_EQ(b.getCurrentFrame(), 2);
    EXPECT_EQ(a.timer, 30);
}

TEST_F(BitmapAnimationTest, FiltersBuildAFilteredCopyOfTheFrameShown)
{
    auto model = strip({100});
    model->frames[0] = platform::image::PixelImage::create(2, 2, true, 0xFF102030);
    BitmapAnimation player(model);
    EXPECT_EQ(player.getCurrentImage(), model->frames[0]);
    platform::geom::ColorMatrixFilter red;
    red.matrix = {0, 0, 0, 0, 255, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    player.setFilter(std::vector<platform::geom::ColorMatrixFilter>{red});
    ASSERT_NE(player.getCurrentImage(), model->frames[0]);
    EXPECT_EQ(player.getCurrentImage()->getPixel32(0, 0), 0xFFFF2030u);
    EXPECT_EQ(model->frames[0]->getPixel32(0, 0), 0xFF102030u);
    player.setFilter(std::nullopt);
    EXPECT_EQ(player.getCurrentImage(), model->frames[0]);
}

} // namespace

} // namespace bitmap_animation_test
