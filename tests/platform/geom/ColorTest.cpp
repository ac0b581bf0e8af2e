/*
 * Checks colour arithmetic on packed 0xAARRGGBB values: matrix filters, concatenated transforms
 * and conversion to and from premultiplied alpha.
 */
#include "platform/geom/ColorMatrixFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Pixel.h"

#include <gtest/gtest.h>

namespace color_test {

using namespace platform::geom;

TEST(ColorMatrixFilter, MapsStraightChannelsWithOffsetsAndClamps)
{
    ColorMatrixFilter mix;
    // Each row of five gives one output channel: red is 0.5 * 200 + 0.5 * 100 = 150, or 0x96.
    mix.matrix = {0.5, 0.5, 0, 0, 0, 0, 0.5, 0.5, 0, 0, 0.5, 0, 0.5, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(mix.apply(0x80C8643Cu), 0x80965082u);

    ColorMatrixFilter brighten;
    brighten.matrix[4] = 100;   // red offset
    brighten.matrix[18] = 0.5;  // alpha halves
    // Red 200 + 100 clamps to 255; alpha 127.5 rounds up to 0x80.
    EXPECT_EQ(brighten.apply(0xFFC8643Cu), 0x80FF643Cu);

    EXPECT_EQ(ColorMatrixFilter{}.apply(0x12345678u), 0x12345678u);
}

TEST(ColorTransform, ConcatenatesParentOverChild)
{
    ColorTransform parent;
    parent.alphaMultiplier = 0.5;
    parent.redOffset = 10;
    ColorTransform child;
    child.redMultiplier = 0.5;
    child.redOffset = 20;
    parent.concat(child);
    // red: 0.5 * 200 + 20 = 120, then + 10 = 130; alpha 255 * 0.5
    EXPECT_EQ(parent.apply(0xFFC80000u), 0x80820000u);
    EXPECT_FALSE(parent.isAlphaOnly());
}

TEST(Pixel, PremultiplicationRoundTripsOpaqueAndHalfTransparentColours)
{
    EXPECT_EQ(premultiply(0x80FF0000u), 0x80800000u);
    EXPECT_EQ(unpremultiply(0x80800000u), 0x80FF0000u);
    EXPECT_EQ(unpremultiply(premultiply(0xFF123456u)), 0xFF123456u);
    // Zero alpha leaves no colour to recover, so the whole pixel becomes 0.
    EXPECT_EQ(unpremultiply(0x00FFFFFFu), 0u);
}

} // namespace color_test
