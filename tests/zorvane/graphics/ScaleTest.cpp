/*
 * Checks the conversion between text and the scale and scale mode values, including the fallback
 * for unknown or missing text.
 */
#include "zorvane/graphics/Scale.h"
#include "zorvane/graphics/ScaleMode.h"

#include <gtest/gtest.h>

namespace scale_test {

using zorvane::graphics::Scale;
using zorvane::graphics::ScaleMode;

TEST(Scale, NamesOnlyTheFiveSharedScales)
{
    // Addresses are compared because fromString hands out the shared objects, not equal copies.
    EXPECT_EQ(&Scale::fromString("1.5x"), &Scale::_1_5X);
    EXPECT_EQ(&Scale::fromString("4x"), &Scale::_4X);
    // Matching is exact: a capital X, a decimal comma, empty text and no text all fall back to 1x.
    for (auto text : {std::optional<std::string_view>("1.5X"), std::optional<std::string_view>("1,5x"),
                      std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
        EXPECT_EQ(&Scale::fromString(text), &Scale::_1X);
    }
    EXPECT_EQ(Scale::_3X.toString(), "3x");
    EXPECT_EQ(Scale(2.5).toString(), "");
}

TEST(ScaleMode, ReadsAndNamesTheSixModes)
{
    EXPECT_EQ(ScaleMode::fromString("SCALE_TO_FIT_FULLSCREEN"), 5);
    EXPECT_EQ(ScaleMode::fromString("scale_to_fit_fullscreen"), 0);
    EXPECT_EQ(ScaleMode::fromString(std::nullopt), 0);
    // Numbers outside the known modes get the same name as mode 0.
    for (int mode : {0, -1, 6}) EXPECT_EQ(ScaleMode::toString(mode), "NO_SCALING");
    EXPECT_EQ(ScaleMode::toString(3), "SCALE_TO_FIT_LETTERBOX");
}

} // namespace scale_test
