/*
 * Checks the numeric codes that select a blend mode and the arithmetic of blending one source
 * pixel onto one destination pixel. The colour tests call blendPixel directly with float channels
 * from 0 to 1 and compare within 1e-6. No state is carried from one test to the next.
 */
#include "platform/geom/BlendMode.h"

#include <gtest/gtest.h>

namespace blend_mode_test {

using namespace platform::geom;

TEST(BlendMode, CodesMatchTheSceneDataAndUnknownCodesGiveNothing)
{
    EXPECT_EQ(blendModeFromCode(0), BlendMode::Add);
    EXPECT_EQ(blendModeFromCode(9), BlendMode::Multiply);
    EXPECT_EQ(blendModeFromCode(10), BlendMode::Normal);
    EXPECT_EQ(blendModeFromCode(14), BlendMode::Subtract);
    EXPECT_EQ(blendModeFromCode(15), std::nullopt);
    EXPECT_EQ(blendModeFromCode(-1), std::nullopt);
}

TEST(BlendMode, OpaqueColoursCombineByEachModesRule)
{
    const Rgba src{0.5f, 1.0f, 0.0f, 1.0f};
    const Rgba dst{0.5f, 0.25f, 1.0f, 1.0f};
    struct Case {
        BlendMode mode;
        Rgba expected;
    };
    // Both colours are opaque, so the mode's formula alone decides. Results stay within 0 to 1: in
    // green, Add gives 1 + 0.25, held to 1, and Subtract takes source from destination, 0.25 - 1,
    // held to 0. Erase clears alpha along with the colour.
    const Case cases[] = {
        {BlendMode::Normal, {0.5f, 1.0f, 0.0f, 1.0f}},      {BlendMode::Multiply, {0.25f, 0.25f, 0.0f, 1.0f}},
        {BlendMode::Screen, {0.75f, 1.0f, 1.0f, 1.0f}},     {BlendMode::Add, {1.0f, 1.0f, 1.0f, 1.0f}},
        {BlendMode::Subtract, {0.0f, 0.0f, 1.0f, 1.0f}},    {BlendMode::Difference, {0.0f, 0.75f, 1.0f, 1.0f}},
        {BlendMode::Darken, {0.5f, 0.25f, 0.0f, 1.0f}},     {BlendMode::Lighten, {0.5f, 1.0f, 1.0f, 1.0f}},
        {BlendMode::Invert, {0.5f, 0.75f, 0.0f, 1.0f}},     {BlendMode::Erase, {0.0f, 0.0f, 0.0f, 0.0f}},
        {BlendMode::Hardlight, {0.5f, 1.0f, 0.0f, 1.0f}},   {BlendMode::Overlay, {0.5f, 0.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rgba out = blendPixel(c.mode, src, dst);
        EXPECT_NEAR(out.r, c.expected.r, 1e-6);
        EXPECT_NEAR(out.g, c.expected.g, 1e-6);
        EXPECT_NEAR(out.b, c.expected.b, 1e-6);
        EXPECT_NEAR(out.a, c.expected.a, 1e-6);
    }
}

TEST(BlendMode, ATransparentSourceLeavesTheDestinationInLayeringModes)
{
    const Rgba dst{0.2f, 0.4f, 0.6f, 0.8f};
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay}) {
        // The empty source has no alpha, so even Multiply must leave red at 0.2.
        Rgba out = blendPixel(mode, {}, dst);
        EXPECT_NEAR(out.r, dst.r, 1e-6);
        EXPECT_NEAR(out.a, dst.a, 1e-6);
    }
}

} // namespace blend_mode_test
