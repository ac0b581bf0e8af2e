/*
 * Checks the scale arithmetic on an actor double: percentages and pixel sizes chosen by axis text,
 * then sizes, edges and offsets corrected for the scale. The steps of a test share one actor, so
 * an expectation often rests on the calls before it.
 */
#include "zorvane/behavior/ScaleUtils.h"

#include "support/ScriptDoubles.h"

#include <gtest/gtest.h>

namespace scale_utils_test {

using namespace zorvane;
using namespace zorvane::behavior;

TEST(ScaleUtils, ReadsAndSetsTheScaleByAxisText)
{
    doubles::FakeActor actor;
    actor.realScaleY = 1.5;
    EXPECT_EQ(ScaleUtils::getScale("h", actor), 150);
    EXPECT_EQ(ScaleUtils::getScale("w", actor), 100);

    ScaleUtils::scale("height", 50, actor);
    EXPECT_EQ(actor.realScaleY, 0.5);
    EXPECT_EQ(actor.realScaleX, 1.0);
    ScaleUtils::scale("size", 50, actor);
    EXPECT_EQ(actor.realScaleX, 0.5);

    actor.width = 32;
    actor.height = 16;
    // Takes a target size in pixels: 64 / 32 gives 2.0. The empty axis below sets both sides, 32 /
    // 32 = 1.0 and 32 / 16 = 2.0.
    ScaleUtils::setScale("width", 64, actor);
    EXPECT_EQ(actor.realScaleX, 2.0);
    EXPECT_EQ(actor.realScaleY, 0.5);
    ScaleUtils::setScale("", 32, actor);
    EXPECT_EQ(actor.realScaleX, 1.0);
    EXPECT_EQ(actor.realScaleY, 2.0);
}

TEST(ScaleUtils, CorrectsSizesAndEdgesForTheScale)
{
    doubles::FakeActor actor;
    actor.width = 31;
    actor.height = 20;
    actor.x = 100;
    actor.y = 50;
    actor.realScaleX = 2;
    struct Case {
        const char* axis;
        double expected;
    };
    // Width is 31 x 2 = 62 and its half 31; the empty axis answers the width.
    const Case sizes[] = {{"halfheight", 10}, {"halfwidth", 31}, {"height", 20}, {"width", 62}, {"", 62}};
    for (const Case& c : sizes) {
        SCOPED_TRACE(c.axis);
        EXPECT_EQ(ScaleUtils::scaledSize(c.axis, actor), c.expected);
    }
    // The even part of 31 is 30: the edge moves out by 30 x (2 - 1) / 2.
    EXPECT_EQ(ScaleUtils::scaledCoord("x", actor), 85);
    EXPECT_EQ(ScaleUtils::scaledCoord("y", actor), 50);
    EXPECT_EQ(ScaleUtils::offset(7, "ya", actor), -7);
    // The edge moved by 15, so the result is -(100 - 15).
    EXPECT_EQ(ScaleUtils::offset(100, "xa", actor), -85);

    doubles::FakeActor plain;
    EXPECT_EQ(ScaleUtils::offset(7, "xr", plain), 7);
    EXPECT_EQ(ScaleUtils::offset(7, "xa", plain), -7);
    EXPECT_FALSE(ScaleUtils::isScaled(plain));
    // One axis slightly off 1 is enough.
    plain.realScaleY = 1.01;
    EXPECT_TRUE(ScaleUtils::isScaled(plain));
}

} // namespace scale_utils_test
