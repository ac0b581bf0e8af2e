/*
 * Checks the text form of a scene's corners, where whole numbers print without a decimal point and
 * 1.5 keeps its fraction.
 */
#include "zorvane/models/scene/Corners.h"

#include <gtest/gtest.h>

namespace corners_test {

using zorvane::models::scene::Corners;

TEST(Corners, TextListsTheFourPiecesInTheOrderTopLeftTopRightBottomLeftBottomRight)
{
    const Corners corners{{0, 0}, {1, 0}, {0, 1}, {1.5, 1}};
    EXPECT_EQ(corners.toString(), "TL: (x=0, y=0), TR: (x=1, y=0), BL: (x=0, y=1), BR: (x=1.5, y=1)");
}

} // namespace corners_test
