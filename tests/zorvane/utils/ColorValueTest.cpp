/*
 * Checks two colour types that hold channels on the 0 to 1 scale and pack them into one integer.
 * Their static functions work on packed integers directly and differ in whether they clamp, mask
 * or do neither, so the tests split results back into four bytes to show where surplus bits went.
 * The same two types also interpolate, and the result may be written into one of the inputs.
 */
#include "zorvane/utils/ARGB.h"
#include "zorvane/utils/RGB.h"

#include <gtest/gtest.h>

namespace color_value_test {

using zorvane::utils::ARGB;
using zorvane::utils::RGB;

namespace {

struct Channels {
    int32_t a, r, g, b;
    bool operator==(const Channels&) const = default;
};

Channels channels(int32_t argb) { return {ARGB::getA(argb), ARGB::getR(argb), ARGB::getG(argb), ARGB::getB(argb)}; }

// GoogleTest finds this operator through the type's namespace and prints readable channels when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Channels& c)
{
    return out << "(" << c.a << ", " << c.r << ", " << c.g << ", " << c.b << ")";
}

} // namespace

TEST(RGB, ConvertsComponentsToBytesRoundingAwayFromZeroWithoutClamping)
{
    const RGB colour(0.5, 1.2, -0.3);
    // 0.5 * 255 = 127.5 gives 128, 1.2 * 255 = 306 stays above a byte, and -0.3 * 255 = -76.5
    // gives -77.
    EXPECT_EQ(colour.getR8(), 128);
    EXPECT_EQ(colour.getG8(), 306);
    EXPECT_EQ(colour.getB8(), -77);
    // As an integer, -77 has all its bits above the lowest byte set, so combining it with red and
    // green leaves -77.
    EXPECT_EQ(colour.get24(), -77);
    const int32_t packed = RGB(0.2, 0.4, 0.6).get24();
    EXPECT_EQ(channels(packed), (Channels{0, 51, 102, 153}));
    EXPECT_EQ(RGB::setRGBf(0.2, 0.4, 0.6), packed);
}

TEST(RGB, PacksWithTheMasksEachFunctionStates)
{
    const int32_t base = 0x123456; // red 18, green 52, blue 86
    struct Case { const char* what; int32_t got; Channels expected; };
    // 427 is 256 + 171. A mask keeps 171; without one the 256 lands in the lowest bit of the next
    // channel, turning red 18 into 19 or green 52 into 53.
    const Case cases[] = {
        {"setRGBf clamps", RGB::setRGBf(1.5, 0.5, -2), {0, 255, 128, 0}},
        {"setRf clamps", RGB::setRf(base, 2.0), {0, 255, 52, 86}},
        {"setRGBi masks", RGB::setRGBi(511, -1, 2), {0, 255, 255, 2}},
        {"RGB setG masks", RGB::setG(base, 427), {0, 18, 171, 86}},
        {"ARGB setG does not mask", ARGB::setG(base, 427), {0, 19, 171, 86}},
        {"ARGB setB does not mask", ARGB::setB(base, 427), {0, 18, 53, 171}},
        {"ARGB setR masks", ARGB::setR(base, 427), {0, 171, 52, 86}},
        {"ARGB setA", ARGB::setA(base, 427), {171, 18, 52, 86}},
        {"RGB setters keep alpha", RGB::setB(static_cast<int32_t>(0x80123456u), 1), {128, 18, 52, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(channels(c.got), c.expected);
    }
}

TEST(ARGB, ReadsAlphaWithoutSignExtension)
{
    EXPECT_EQ(ARGB::getA(-1), 255);
    // The top byte is 128, and 128 / 255 is about 0.502; a signed shift would have given -128.
    EXPECT_EQ(ARGB::getAf(static_cast<int32_t>(0x80000000u)), 0.5019607843137255);
    const auto colour = ARGB::toARGB(static_cast<int32_t>(0x80FF4000u));
    EXPECT_EQ(colour->a, 0.5019607843137255);
    EXPECT_EQ(colour->r, 1.0);
    EXPECT_EQ(colour->g, 0.25098039215686274);
    EXPECT_EQ(colour->b, 0.0);
}

TEST(ARGB, PacksAllFourChannels)
{
    const int32_t packed = ARGB(1, 0.5, 0, 0.25).get32();
    // Full alpha sets the sign bit, so an opaque packed colour is a negative number.
    EXPECT_LT(packed, 0);
    EXPECT_EQ(channels(packed), (Channels{255, 128, 0, 64}));
    EXPECT_EQ(ARGB::setARGBf(2, 0.5, 0, 0.25), packed);
    EXPECT_EQ(ARGB::getRGB(packed), 0x800040);
    EXPECT_EQ(ARGB::setARGBi(0x1FF, 1, 2, 3), static_cast<int32_t>(0xFF010203u));
}

TEST(ColourValues, EveryByteSurvivesTheTripToTheUnitScaleAndBack)
{
    EXPECT_NE(RGB::getBf(33), 33 / 255.0); // a multiplication, not a division
    for (int32_t v = 0; v < 256; ++v) {
        RGB colour;
        colour.set24(v, v, v);
        EXPECT_EQ(colour.getR8(), v);
        EXPECT_EQ(RGB::getBf(v), v * 0.00392156862745098);
    }
}

TEST(ColourValues, LerpExtrapolatesAndMayWriteIntoItself)
{
    RGB from(0, 0.5, 1);
    const RGB to(1, 0.5, 0);
    RGB out;
    // Factor 2 goes past the end colour: 0 + 2 * (1 - 0) = 2 and 1 + 2 * (0 - 1) = -1.
    from.lerp(to, out, 2);
    EXPECT_EQ(out.r, 2.0);
    EXPECT_EQ(out.b, -1.0);
    from.lerp(to, from, 0.5);
    EXPECT_EQ(from.r, 0.5);

    ARGB a(0, 0, 0, 0);
    // Here the factor comes before the output, the other way round from RGB.
    a.lerp(ARGB(1, 1, 1, 1), 0.25, a);
    EXPECT_EQ(a.a, 0.25);
    ARGB copy;
    EXPECT_EQ(&a.copy(copy), &copy);
    EXPECT_EQ(copy.g, 0.25);
}

} // namespace color_value_test
