/*
 * Checks how backgrounds prepare their pictures and how plain colours and gradients reach the
 * drawing commands. The image tests write numbered PNG files first, then build a background whose
 * ID and duration list decide which files loadGraphics looks for, and look at the frames and the
 * current image it leaves. The colour tests draw into a recording Graphics object and read its
 * command list back.
 */
#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "support/data/AssetFolder.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/background/ImageBackground.h"

namespace image_background_test {

namespace {

using namespace zorvane::models::background;
using platform::image::PixelImage;

TEST(ImageBackground, RepeatingGrowsTheImageByWholeTilesPastTheTarget)
{
    struct Case {
        int targetW, targetH, expectedW, expectedH;
    };
    // With a 100-pixel tile the result is the whole tiles in the target plus one more: 300 holds
    // three and gives 400, 250 holds two and gives 300, 50 holds none and gives 100. The spare
    // tile is added even when the target is an exact multiple.
    const Case cases[] = {{300, 300, 400, 400}, {250, 80, 300, 100}, {50, 60, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetW);
        ImageBackground background(1, -1, "Sky", {}, 1, 1, true);
        background.img = PixelImage::create(100, 100, true, 0xFF123456);
        background.drawRepeated(c.targetW, c.targetH);
        EXPECT_TRUE(background.repeated);
        EXPECT_EQ(background.img->width(), c.expectedW);
        EXPECT_EQ(background.img->height(), c.expectedH);
        // The far corner pixel has the tile's colour only if the last tile was really painted, not
        // just room made for it.
        EXPECT_EQ(background.img->getPixel32(c.expectedW - 1, c.expectedH - 1), 0xFF123456u);
    }
}

TEST(ImageBackground, FramesLoadByIndexAndUnloadToOneSharedPlaceholder)
{
    testdata::AssetFolder folder;
    auto frame = PixelImage::create(4, 4, true, 0xFF00FF00);
    for (int i : {0, 1, 2}) folder.write("assets/graphics/1x/background-5-" + std::to_string(i) + ".png", *platform::image::encodePng(*frame));
    // Three durations ask for three frames, background-5-0 to background-5-2.
    ImageBackground three(5, -1, "Sky", {100, 100, 100}, 1, 1, false);
    three.loadGraphics();
    ASSERT_EQ(three.frames.size(), 3u);
    for (const auto& f : three.frames) EXPECT_TRUE(f);
    three.unloadGraphics();
    // Unloading keeps the number of frames, so an index into the list stays in range; the entries
    // and img then share one image a single pixel wide.
    ASSERT_EQ(three.frames.size(), 3u);
    EXPECT_EQ(three.frames[0], three.img);
    EXPECT_EQ(three.frames[2], three.img);
    EXPECT_EQ(three.img->width(), 1);

    // Without durations only one frame is loaded, although three files for ID 5 are there.
    ImageBackground single(5, -1, "Sky", {}, 1, 1, false);
    single.loadGraphics();
    ASSERT_EQ(single.frames.size(), 1u);
    EXPECT_TRUE(single.img);
}

TEST(ImageBackground, AMissingFrameAfterTheFirstBecomesAOnePixelPlaceholderWithATrace)
{
    testdata::AssetFolder folder;
    auto frame = PixelImage::create(4, 4, true, 0xFF00FF00);
    // Index 1 is left out on purpose. Frame 2 must still load at its own index with its real width
    // of 4, so a gap neither stops loading nor shifts later frames.
    for (int i : {0, 2}) folder.write("assets/graphics/1x/background-5-" + std::to_string(i) + ".png", *platform::image::encodePng(*frame));
    zorvane::lang::TraceCapture traces;
    ImageBackground gap(5, -1, "Sky", {100, 100, 100}, 1, 1, false);
    gap.loadGraphics();
    ASSERT_EQ(gap.frames.size(), 3u);
    ASSERT_TRUE(gap.frames[1]);
    EXPECT_EQ(gap.frames[1]->width(), 1);
    EXPECT_EQ(gap.frames[1]->height(), 1);
    EXPECT_EQ(gap.frames[2]->width(), 4);
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Warning: background 5,Sky has no frame 1."});
}

TEST(ColorBackgrounds, WhiteIsAMarkerForPureWhite)
{
    EXPECT_EQ(ColorBackground(ColorBackground::WHITE).bgColor, 0xFFFFFF);
    EXPECT_EQ(ColorBackground(0).bgColor, 0);
    EXPECT_EQ(ColorBackground(0).sID, "0,Color Background");
    EXPECT_EQ(GradientBackground(1, 2).name, "Gradient Background");
}

} // namespace

TEST(ColourBackgrounds, FillTheScreenAndATransparentOneLeavesNoColourBehind)
{
    platform::display::Graphics graphics;
    zorvane::models::background::ColorBackground(0x112233).draw(graphics, 0, 0, 640, 960);
    ASSERT_EQ(graphics.commands().size(), 3u);
    auto fill = std::get<platform::display::Graphics::BeginFill>(graphics.commands()[0]);
    EXPECT_EQ(std::get<platform::display::Graphics::SolidFill>(fill.fill).color, 0x112233u);
    zorvane::models::background::ColorBackground(zorvane::models::background::ColorBackground::TRANSPARENT)
        .draw(graphics, 0, 0, 640, 960);
    // The same Graphics object still held three commands from the draw before, so an empty list
    // shows that drawing a transparent background removes the earlier fill.
    EXPECT_TRUE(graphics.isEmpty());
    zorvane::models::background::GradientBackground(0xFF0000, 0x0000FF).draw(graphics, 0, 0, 100, 200);
    auto gradient = std::get<platform::display::Graphics::LinearGradientFill>(
        std::get<platform::display::Graphics::BeginFill>(graphics.commands()[0]).fill);
    EXPECT_EQ(gradient.colors, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
    EXPECT_EQ(gradient.alphas, (std::vector<double>{1.0, 1.0}));
}

} // namespace image_background_test
