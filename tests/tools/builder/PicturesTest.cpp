#include <gtest/gtest.h>

#include <set>

#include "tools/builder/Pictures.h"

namespace pictures_test {

namespace {

using namespace tools::builder;

Animation animation(const std::string& look, const std::string& label = "", int frames = 1)
{
    Animation a{.width = 32 * frames, .height = 32, .across = frames, .numFrames = frames, .colour = 0xFF3A8FD8};
    a.look = look;
    a.label = label;
    return a;
}

// Frames of `look` in `colour`, with its details in `ink`, at asset scale 1.
ImagePtr inkedStrip(const std::string& look, int frames, uint32_t colour, uint32_t ink)
{
    Animation a = animation(look, "", frames);
    a.colour = colour;
    a.ink = ink;
    return spriteStrip(a, 1);
}

std::vector<uint32_t> pixelsOf(const ImagePtr& image)
{
    EXPECT_TRUE(image);
    if (!image) return {};
    return {image->pixels().begin(), image->pixels().end()};
}

TEST(Pictures, EachLookDrawsAShapeOfItsOwn)
{
    std::set<std::vector<uint32_t>> drawn;
    for (const std::string& look : artLooks()) {
        SCOPED_TRACE(look);
        drawn.insert(pixelsOf(spriteStrip(animation(look), 2)));
    }
    EXPECT_EQ(drawn.size(), artLooks().size());
    // A disc leaves its corners clear where a block fills them.
    EXPECT_EQ(spriteStrip(animation("round"), 1)->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(spriteStrip(animation("block"), 1)->getPixel32(0, 0) >> 24, 0xFFu);
}

TEST(Pictures, TheFramesOfAnAnimationDifferInEveryLook)
{
    for (const std::string& look : artLooks()) {
        SCOPED_TRACE(look);
        auto strip = spriteStrip(animation(look, "", 2), 1);
        ASSERT_TRUE(strip);
        bool differ = false;
        for (int y = 0; y < 32 && !differ; ++y) {
            for (int x = 0; x < 32 && !differ; ++x) differ = strip->getPixel32(x, y) != strip->getPixel32(x + 32, y);
        }
        EXPECT_TRUE(differ);
    }
}

// The warning look blinks: frame to frame its colour and its ink trade places, at the border and
// in the middle alike.
TEST(Pictures, TheAlarmLookTradesItsColourAndInkEveryFrame)
{
    auto strip = inkedStrip("alarm", 2, 0xFFFFE000, 0xFFE00000);
    ASSERT_TRUE(strip);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{16, 16}, std::pair{16, 27}, std::pair{31, 31}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const uint32_t first = strip->getPixel32(x, y), second = strip->getPixel32(x + 32, y);
        EXPECT_TRUE(first == 0xFFFFE000u || first == 0xFFE00000u);
        EXPECT_TRUE(second == 0xFFFFE000u || second == 0xFFE00000u);
        EXPECT_NE(first, second);
    }
    EXPECT_EQ(strip->getPixel32(0, 0), 0xFFE00000u) << "the first frame's border is in the ink";
}

// The flash look veils a frame's inside in its ink, less from frame to frame, and not at all in
// the last frame, which is the band alone: played once, it flashes and settles.
TEST(Pictures, TheFlashLookThinsItsVeilFrameByFrameAndSettlesIntoTheBand)
{
    auto strip = inkedStrip("flash", 4, 0xFFE0C040, 0xC0FFFFFF);
    ASSERT_TRUE(strip);
    uint32_t before = 0x100;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const uint32_t inside = strip->getPixel32(frame * 32 + 16, 16);
        EXPECT_LT(inside >> 24, before);
        before = inside >> 24;
        EXPECT_EQ(strip->getPixel32(frame * 32, 16), 0xFFE0C040u) << "the band";
    }
    EXPECT_EQ(strip->getPixel32(16, 16), 0xC0FFFFFFu) << "the first frame is veiled in the ink";
    EXPECT_EQ(before, 0u) << "the last frame is see-through inside";
}

// The spotlight look veils its frame in the colour but for a round clear middle a third of the
// frame's width across, whose rim fades into the veil.
TEST(Pictures, TheSpotlightLookVeilsTheFrameButForItsRoundClearMiddle)
{
    Animation a{.width = 120, .height = 180, .across = 1, .numFrames = 1, .colour = 0xFF102030};
    a.look = "spotlight";
    auto strip = spriteStrip(a, 1);
    ASSERT_TRUE(strip);
    auto alpha = [&](int x, int y) { return strip->getPixel32(x, y) >> 24; };
    // The middle is at (60, 90); the disc's radius is 20, its rim the outer 5 px.
    for (const auto& [x, y] : {std::pair{60, 90}, std::pair{74, 90}, std::pair{45, 90}, std::pair{60, 76}, std::pair{60, 104}}) {
        EXPECT_EQ(alpha(x, y), 0u) << x << "," << y << " is clear";
    }
    for (const auto& [x, y] : {std::pair{81, 90}, std::pair{60, 69}, std::pair{0, 0}, std::pair{119, 179}, std::pair{60, 0}}) {
        EXPECT_EQ(strip->getPixel32(x, y), 0xFF102030u) << x << "," << y << " is veiled";
    }
    EXPECT_GT(alpha(77, 90), 0u) << "the rim";
    EXPECT_LT(alpha(77, 90), 0xFFu);
    EXPECT_EQ(strip->getPixel32(77, 90) & 0xFFFFFFu, 0x102030u);
}

TEST(Pictures, ALabelShowsItsTextInTheInkColourInsideEachFrame)
{
    Animation a = animation("panel", "Go", 2);
    a.ink = 0xFFFF0000;
    auto strip = spriteStrip(a, 2);
    ASSERT_TRUE(strip);
    for (int frame = 0; frame < 2; ++frame) {
        int inked = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) inked += strip->getPixel32(frame * 64 + x, y) == 0xFFFF0000u;
        }
        EXPECT_GT(inked, 40) << frame;
    }
    EXPECT_NE(pixelsOf(spriteStrip(animation("panel", "A"), 1)), pixelsOf(spriteStrip(animation("panel", "B"), 1)));
    // An unlabelled panel is the plain look it always was.
    EXPECT_EQ(pixelsOf(spriteStrip(animation("panel"), 1)), pixelsOf(spriteStrip(Animation{.colour = 0xFF3A8FD8}, 1)));
}

} // namespace

} // namespace pictures_test
