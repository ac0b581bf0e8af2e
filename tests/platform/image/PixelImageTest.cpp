/*
 * Checks reading, writing, copying, filtering and disposal of an in-memory image of 0xAARRGGBB
 * pixels with straight alpha. Images come from PixelImage::create, which gives null for a size it
 * refuses. Coordinates and rectangles that reach outside an image are clipped or ignored. A
 * version number tells observers that pixels changed, and a lock holds it back until unlock.
 */
#include "platform/image/PixelImage.h"

#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace pixel_image_test {

using namespace platform::image;
using platform::geom::ColorMatrixFilter;
using platform::geom::Rectangle;

TEST(PixelImage, ReadsBackExactlyWhatWasWrittenAndIgnoresOutside)
{
    auto image = PixelImage::create(4, 3, true, 0x00000000);
    ASSERT_TRUE(image);
    image->setPixel32(1, 2, 0x7F102030);
    // x = 4 is one past the last column of a 4-wide image; neither this write nor the one at -1
    // may land in a neighbouring row.
    image->setPixel32(4, 0, 0xFFFFFFFF);
    image->setPixel32(-1, 0, 0xFFFFFFFF);
    EXPECT_EQ(image->getPixel32(1, 2), 0x7F102030u);
    EXPECT_EQ(image->getPixel(1, 2), 0x102030u);
    EXPECT_EQ(image->getPixel32(4, 0), 0u);
    // setPixel replaces only the colour, so the alpha 0x7F written earlier survives.
    image->setPixel(1, 2, 0xABCDEF);
    EXPECT_EQ(image->getPixel32(1, 2), 0x7FABCDEFu);
}

TEST(PixelImage, OpaqueImagesKeepFullAlphaAndTheDefaultFillIsWhite)
{
    auto image = PixelImage::create(2, 2, false);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFFFFFFFFu);
    // An opaque image discards the alpha it is given: 0x10 is stored as 0xFF.
    image->setPixel32(0, 0, 0x10203040);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF203040u);
}

TEST(PixelImage, RefusesImpossibleSizesWithATrace)
{
    zorvane::lang::TraceCapture capture;
    EXPECT_EQ(PixelImage::create(0, 10), nullptr);
    EXPECT_EQ(PixelImage::create(PixelImage::MAX_SIDE + 1, 1), nullptr);
    // Refused for its total of 67,108,864 pixels, a limit apart from the one on each side.
    EXPECT_EQ(PixelImage::create(8192, 8192), nullptr);
    EXPECT_TRUE(capture.contains("Invalid image size"));
}

TEST(PixelImage, CopyReplacesOrMergesByAlpha)
{
    auto source = PixelImage::create(2, 1, true, 0x80FF0000);
    source->setPixel32(1, 0, 0x00000000);
    auto target = PixelImage::create(3, 1, true, 0xFF0000FF);

    // The last argument asks for merging. Source alpha is 128 of 255, so red becomes 128 (0x80)
    // and blue keeps 255 - 128 = 127 (0x7F).
    target->copyPixels(*source, source->rect(), {1, 0}, nullptr, {}, true);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF80007Fu); // half red over blue
    EXPECT_EQ(target->getPixel32(2, 0), 0xFF0000FFu); // a clear pixel changes nothing

    // Without the merge flag the source replaces the target, so even a clear pixel overwrites what
    // was there.
    target->copyPixels(*source, source->rect(), {1, 0});
    EXPECT_EQ(target->getPixel32(1, 0), 0x80FF0000u);
    EXPECT_EQ(target->getPixel32(2, 0), 0x00000000u);
}

TEST(PixelImage, CopyTakesItsAlphaFromAnAlphaSourceWhenGiven)
{
    auto source = PixelImage::create(2, 1, true, 0xFF00FF00);
    auto mask = PixelImage::create(3, 1, true, 0x00000000);
    mask->setPixel32(1, 0, 0x80000000);
    mask->setPixel32(2, 0, 0xFF000000);
    auto target = PixelImage::create(2, 1, true, 0x00000000);
    // The alpha point {1, 0} pairs source pixel 0 with mask pixel 1 and source pixel 1 with mask
    // pixel 2, giving alphas 0x80 and 0xFF.
    target->copyPixels(*source, source->rect(), {0, 0}, mask.get(), {1, 0});
    EXPECT_EQ(target->getPixel32(0, 0), 0x8000FF00u);
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF00FF00u);
}

TEST(PixelImage, CopyIsClippedOnEverySide)
{
    auto source = PixelImage::create(4, 4, true, 0xFF112233);
    auto target = PixelImage::create(3, 3, true, 0);
    target->copyPixels(*source, {-2, -2, 10, 10}, {-1, 1});
    // Source (0, 0) lands at (-1 + 2, 1 + 2) = (1, 3): outside; row 2 stays clear.
    EXPECT_EQ(target->getPixel32(0, 0), 0u);
    // The 5 x 5 request is cut to the 2 x 2 pixels the source has from (2, 2), which just fill the
    // target's lower right corner.
    target->copyPixels(*source, {2, 2, 5, 5}, {1, 1});
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(target->getPixel32(2, 2), 0xFF112233u);
    EXPECT_EQ(target->getPixel32(0, 2), 0u);
}

TEST(PixelImage, AppliesAColourMatrixToARegion)
{
    auto image = PixelImage::create(2, 1, true, 0xFF804020);
    ColorMatrixFilter swapRedBlue;
    swapRedBlue.matrix = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0.5, 0};
    // The image is both source and target, but the filtered pixel goes to column 1, so column 0
    // keeps its colour. Alpha 255 * 0.5 = 127.5 rounds to 0x80.
    image->applyFilter(*image, {0, 0, 1, 1}, {1, 0}, swapRedBlue);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF804020u);
    EXPECT_EQ(image->getPixel32(1, 0), 0x80204080u);
}

TEST(PixelImage, ScrollsFillsAndClones)
{
    auto image = PixelImage::create(3, 1, true, 0);
    image->setPixel32(0, 0, 0xFF000001);
    image->setPixel32(1, 0, 0xFF000002);
    image->setPixel32(2, 0, 0xFF000003);
    // Source and target overlap: a plain left-to-right copy in place would spread the first pixel
    // over the whole row.
    image->scroll(1, 0);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF000001u); // the uncovered column keeps its pixel
    EXPECT_EQ(image->getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(image->getPixel32(2, 0), 0xFF000002u);
    image->fillRect({2, -5, 10, 10}, 0x11223344);
    EXPECT_EQ(image->getPixel32(2, 0), 0x11223344u);
    auto copy = image->clone();
    // Changing the original after cloning shows that the copy holds pixels of its own.
    image->setPixel32(0, 0, 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF000001u);
}

TEST(PixelImage, ChangesMadeWhileLockedShowAtUnlock)
{
    auto image = PixelImage::create(2, 2);
    uint64_t before = image->version();
    image->lock();
    image->setPixel32(0, 0, 0);
    image->fillRect({0, 0, 1, 1}, 0);
    // Two changes have been made, yet the version must not move before unlock.
    EXPECT_EQ(image->version(), before);
    image->unlock();
    EXPECT_GT(image->version(), before);
}

TEST(PixelImage, IsUnreadableAfterDispose)
{
    auto image = PixelImage::create(2, 2, true, 0xFFFFFFFF);
    image->dispose();
    EXPECT_FALSE(image->readable());
    EXPECT_EQ(image->getPixel32(0, 0), 0u);
    EXPECT_EQ(image->width(), 0);
    // Writes after dispose are ignored and must not bring the pixel storage back.
    image->setPixel32(0, 0, 1);
    image->fillRect({0, 0, 2, 2}, 1);
    EXPECT_TRUE(image->pixels().empty());
    EXPECT_EQ(image->clone(), nullptr);
}

} // namespace pixel_image_test
