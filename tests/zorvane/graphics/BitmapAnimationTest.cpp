#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/G.h"
#include "platform/display/Graphics.h"
#include "zorvane/models/actor/Animation.h"

#include <gtest/gtest.h>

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

// A frame kept as its drawn part alone is shown at that part's place in the frame, measured in
// image pixels at the asset scale, the frame still centred on the origin; drawn through the
// drawing context, the place turns with the frame.
TEST_F(BitmapAnimationTest, ShowsAPictureSmallerThanItsFrameAtItsPlaceInTheFrame)
{
    auto badge = Animation::create(1, "badge", nullptr, {}, {}, false, false, 284, 864, 142, 432, {100}, 1, 1, 1);
    badge->pictureOffset = {244, 844};
    BitmapAnimation player(badge);
    EXPECT_EQ(player.x, -284 + 244);
    EXPECT_EQ(player.y, -864 + 844);
    EXPECT_EQ(player.displayWidth(), 568) << "the frame's size, not the picture's";
    zorvane::Engine::SCALE = 1;
    player.framesUpdated();
    EXPECT_EQ(player.x, -142 + 244) << "placed again at another asset scale";
}

TEST_F(BitmapAnimationTest, ThroughTheDrawingContextThePictureKeepsItsPlaceAndTurnsWithTheFrame)
{
    auto badge = Animation::create(1, "badge", nullptr, {}, {}, false, false, 284, 864, 142, 432, {100}, 1, 1, 1);
    badge->pictureOffset = {244, 844};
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
