/*
 * Checks a colour matrix of four rows and five columns: the rows each operation gives, how
 * operations combine, and how the result is applied to colours, vectors and filters. Operations
 * change the matrix in place and return it, so they can be chained, and their order counts. The
 * helpers read the matrix as a flat list of 20 values and compare with a small tolerance, since
 * the entries come from floating-point sums.
 */
#include "zorvane/utils/ColorMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace color_matrix_test {

using namespace zorvane::utils;

namespace {

using Row = std::array<double, 5>;

// The values lie row by row, so row 2 starts at entry 10; column 4 of a row is the offset added to
// the channel.
Row row(const ColorMatrix& m, std::size_t index)
{
    const ColorMatrix::Values v = m.values();
    return {v[index * 5], v[index * 5 + 1], v[index * 5 + 2], v[index * 5 + 3], v[index * 5 + 4]};
}

void expectRow(const ColorMatrix& m, std::size_t index, const Row& expected)
{
    const Row got = row(m, index);
    for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(got[j], expected[j], 1e-12) << "row " << index << " column " << j;
}

void expectNearlyIdentity(const ColorMatrix& m)
{
    const ColorMatrix::Values v = m.values();
    const ColorMatrix::Values identity = ColorMatrix().values();
    for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(v[i], identity[i], 1e-9) << "entry " << i;
}

} // namespace

TEST(ColorMatrix, StartsAsTheIdentityAndSharesItsFilterList)
{
    ColorMatrix m;
    const auto first = m.getFilter();
    EXPECT_EQ(*first->matrix, (std::vector<double>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    m.adjustBrightness(0.5);
    const auto second = m.getFilter();
    // Both filters hold the same list, and later operations write into it. A filter fetched
    // earlier therefore shows the new brightness offset, 0.5 * 255 = 127.5.
    EXPECT_EQ(first->matrix, second->matrix);
    EXPECT_EQ((*first->matrix)[4], 127.5);
    const platform::geom::ColorMatrixFilter shown = first->current();
    EXPECT_EQ(shown.matrix[0], 1.0);
    EXPECT_EQ(shown.matrix[4], 127.5);
}

TEST(ColorMatrix, OperationsOnANewMatrixGiveTheirOwnRows)
{
    ColorMatrix saturation;
    saturation.adjustSaturation(0.5);
    // Half of each luminance weight goes to each column, and the remaining 0.5 is added on the
    // diagonal: 0.212671 / 2 + 0.5 = 0.6063355.
    expectRow(saturation, 0, {0.6063355, 0.35758, 0.0360845, 0, 0});
    expectRow(saturation, 1, {0.1063355, 0.85758, 0.0360845, 0, 0});

    ColorMatrix hue;
    hue.adjustHue(30);
    expectRow(hue, 0, {0.7881824151362072, -0.2617667277704751, 0.4735843126342678, 0, 0});
    ColorMatrix noHue;
    noHue.adjustHue(0);
    expectNearlyIdentity(noHue);

    ColorMatrix tint;
    tint.colorize(0xFF0000);
    expectRow(tint, 0, {0.212671, 0.71516, 0.072169, 0, 0});
    expectRow(tint, 1, {0, 0, 0, 0, 0});
    expectRow(tint, 2, {0, 0, 0, 0, 0});
    expectRow(tint, 3, {0, 0, 0, 1, 0});

    ColorMatrix threshold;
    threshold.threshold(128);
    // The weights are scaled by 256 and the offset is -256 * 128 = -32768, so a grey below 128
    // comes out negative and one above it positive.
    for (std::size_t i = 0; i < 3; ++i) expectRow(threshold, i, {54.443776, 183.08096, 18.475264, 0, -32768});

    ColorMatrix channels;
    channels.setChannels(2, 1, 1, 1);
    // The arguments pick source channels by bit: 2 takes green for the red row, and 1 takes red
    // for the other three, alpha included.
    expectRow(channels, 0, {0, 1, 0, 0, 0});
    for (std::size_t i = 1; i < 4; ++i) expectRow(channels, i, {1, 0, 0, 0, 0});

    ColorMatrix vision;
    vision.applyColorDeficiency(ColorDeficiencyTypes::Tritanopia);
    expectRow(vision, 1, {0, 0.433, 0.567, 0, 0});
    // The value 9 leaves the matrix as it was; applying the earlier type a second time would have
    // changed this row.
    vision.applyColorDeficiency(static_cast<ColorDeficiencyTypes>(9));
    expectRow(vision, 1, {0, 0.433, 0.567, 0, 0});
}

TEST(ColorMatrix, LaterOperationsReplaceEarlierOffsets)
{
    ColorMatrix lost;
    // Saturation writes its rows without the old offsets, so brightness has to come after it to
    // survive.
    lost.adjustBrightness(0.5).adjustSaturation(0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(row(lost, i)[4], 0.0);
    ColorMatrix kept;
    kept.adjustSaturation(0).adjustBrightness(0.5);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(row(kept, i)[4], 127.5, 1e-12);
}

TEST(ColorMatrix, ClearsWholeRowsOffsetsIncluded)
{
    ColorMatrix m;
    // The flags stand for red, green, blue and alpha, and true clears. Green keeps the inverted
    // row, -1 with offset 255.
    m.invert().clearChannels(true, false, true, false);
    expectRow(m, 0, {0, 0, 0, 0, 0});
    expectRow(m, 1, {0, -1, 0, 0, 255});
    expectRow(m, 2, {0, 0, 0, 0, 0});
}

TEST(ColorMatrix, AppliesToOneColourRoundingAndClamping)
{
    const ColorMatrix m;
    ARGB out;
    // Results are rounded and held within 0 to 255: 300 gives 255, -20 gives 0, 254.6 gives 255
    // and 254.4 gives 254.
    m.applyMatrix(ARGB(300, -20, 254.6, 254.4), out);
    EXPECT_EQ(out.a, 255.0);
    EXPECT_EQ(out.r, 0.0);
    EXPECT_EQ(out.g, 255.0);
    EXPECT_EQ(out.b, 254.0);
    m.applyMatrix(ARGB(0.5, 0.5, 0.5, 0.5), out);
    EXPECT_EQ(out.a, 1.0);
    EXPECT_EQ(out.r, 1.0);
}

TEST(ColorMatrix, TransformsVectorsGrowingShortOnes)
{
    ColorMatrix m;
    m.adjustBrightness(1);
    // The two absent channels count as 0, and brightness leaves alpha alone: 1 + 255, 2 + 255, 0 +
    // 255, 0.
    std::vector<double> v = {1, 2};
    m.transformVector(v);
    EXPECT_EQ(v, (std::vector<double>{256, 257, 255, 0}));
}

TEST(ColorMatrix, MultipliesIntoEitherOperand)
{
    ColorMatrix a;
    a.adjustContrast(0.2).adjustBrightness(0.1);
    ColorMatrix b;
    b.adjustHue(40).invert();
    ColorMatrix separate;
    // This product is taken first, because the next call overwrites its own operand a.
    ColorMatrix::mulMatrixMatrix(a, b, separate);
    ColorMatrix::mulMatrixMatrix(a, b, a);
    EXPECT_EQ(a.values(), separate.values());

    ColorMatrix half;
    // Halfway between 1 and 3 is 1 + 0.5 * (3 - 1) = 2.
    ColorMatrix::blendMatrixMatrix(ColorMatrix(), ColorMatrix().setMultiplicators(3, 3, 3, 3), half, 0.5);
    EXPECT_EQ(half.m11, 2.0);
}

TEST(ColorMatrix, RotatesHueAboutTheGreyAxis)
{
    ColorMatrix none;
    none.rotateHue(0);
    expectNearlyIdentity(none);
    ColorMatrix full;
    // Three turns of 120 degrees make a full circle, so the product must come back to the
    // identity.
    full.rotateHue(120).rotateHue(120).rotateHue(120);
    expectNearlyIdentity(full);
    ColorMatrix turned;
    turned.rotateHue(90);
    EXPECT_GT(std::fabs(turned.m12), 0.1);
    EXPECT_TRUE(turned.hueInitialized);
}

TEST(ColorDeficiencyTypes, AreFoundByNameAndPrintedWithTheirEnumeration)
{
    EXPECT_EQ(colorDeficiencyTypeByName("Achromatomaly"), ColorDeficiencyTypes::Achromatomaly);
    EXPECT_EQ(colorDeficiencyTypeByName("achromatomaly"), std::nullopt);
    EXPECT_EQ(toString(ColorDeficiencyTypes::Deuteranopia), "ColorDeficiencyTypes.Deuteranopia");
    EXPECT_EQ(static_cast<int>(ColorDeficiencyTypes::Tritanopia), 4);
}

} // namespace color_matrix_test
