/*
 * Draws shapes and images into small pixel images with drawToImage and checks single pixels. The
 * options passed with the call, such as matrix, blend mode, clip and colour transform, decide
 * where and how the source lands; a shape's own position and alpha do not count.
 */
#include "platform/render/software/ImageDrawing.h"

#include "platform/display/Shape.h"

#include <gtest/gtest.h>

namespace image_drawing_test {

using namespace platform;
using platform::render::software::drawToImage;

TEST(ImageDrawing, DrawsASubtreeIgnoringTheSourcesOwnPlacement)
{
    auto target = image::PixelImage::create(6, 6, true, 0);
    display::Shape shape;
    shape.graphics.beginFill(0x00FF00);
    shape.graphics.drawRect(0, 0, 2, 2);
    shape.x = 100; // left out: only the matrix places the drawing
    shape.alpha = 0.1;
    drawToImage(*target, shape, {.matrix = geom::Matrix::translation(3, 1)});
    // The 2 x 2 square covers x 3 to 4 and y 1 to 2; full alpha shows that the shape's 0.1 was
    // ignored.
    EXPECT_EQ(target->getPixel32(3, 1), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(4, 2), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(2, 1), 0u);
}

TEST(ImageDrawing, DrawsAnImageThroughTransformBlendAndClip)
{
    auto target = image::PixelImage::create(4, 1, true, 0xFF808080);
    auto source = image::PixelImage::create(4, 1, true, 0xFF80FF00);
    drawToImage(*target, source, {.blendMode = geom::BlendMode::Multiply, .clipRect = geom::Rectangle{1, 0, 2, 1}});
    // The clip covers x 1 and 2. There each channel is the product divided by 255: 0x80 by 0x80
    // gives 0x40, 0x80 by 0xFF stays 0x80, and 0x80 by 0 gives 0.
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF808080u);
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF408000u);
    EXPECT_EQ(target->getPixel32(3, 0), 0xFF808080u);

    auto faded = image::PixelImage::create(1, 1, true, 0);
    geom::ColorTransform half;
    half.alphaMultiplier = 0.5;
    half.redOffset = 255;
    drawToImage(*faded, image::PixelImage::create(1, 1, true, 0xFF0000FF), {.colorTransform = half});
    // Alpha 255 x 0.5 rounds up to 0x80, red 0 + 255 gives 0xFF, and blue is unchanged.
    EXPECT_EQ(faded->getPixel32(0, 0), 0x80FF00FFu);
}

TEST(ImageDrawing, LeavesDisposedImagesAlone)
{
    auto target = image::PixelImage::create(2, 2, true, 0xFF000000);
    auto source = image::PixelImage::create(2, 2, true, 0xFFFFFFFF);
    source->dispose();
    drawToImage(*target, source);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF000000u);
    target->dispose();
    drawToImage(*target, image::PixelImage::create(2, 2));
    EXPECT_FALSE(target->readable());
}

TEST(ImageDrawing, MirrorsAnImageThroughANegativeScaleWithoutSmoothing)
{
    auto image = image::PixelImage::create(3, 1, true, 0);
    image->setPixel32(0, 0, 0xFF000001);
    image->setPixel32(1, 0, 0xFF000002);
    image->setPixel32(2, 0, 0xFF000003);
    auto mirrored = image::PixelImage::create(3, 1, true, 0);
    // Maps x to 3 - x: source pixel 0, spanning 0 to 1, lands on 2 to 3. Without the shift of 3
    // the picture would fall left of the target.
    geom::Matrix flip{-1, 0, 0, 1, 3, 0};
    drawToImage(*mirrored, image, {.matrix = flip});
    EXPECT_EQ(mirrored->getPixel32(0, 0), 0xFF000003u);
    EXPECT_EQ(mirrored->getPixel32(1, 0), 0xFF000002u);
    EXPECT_EQ(mirrored->getPixel32(2, 0), 0xFF000001u);
}

TEST(ImageDrawing, RepeatsABitmapFillThroughItsMatrix)
{
    auto tile = image::PixelImage::create(2, 1, true, 0xFFFF0000);
    tile->setPixel32(1, 0, 0xFF0000FF);
    display::Shape shape;
    // Pixel x shows tile column (x - 1) mod 2, so x = 0 gets column 1, the blue one.
    shape.graphics.beginBitmapFill(tile, geom::Matrix::translation(1, 0));
    shape.graphics.drawRect(0, 0, 5, 1);
    auto target = image::PixelImage::create(5, 1, true, 0);
    drawToImage(*target, shape);
    // The fill starts one pixel in: blue, red, blue, red, blue.
    const uint32_t expected[] = {0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(target->getPixel32(x, 0), expected[x]) << x;
}

} // namespace image_drawing_test
