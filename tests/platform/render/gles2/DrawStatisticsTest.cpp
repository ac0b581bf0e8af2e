/*
 * Checks coveredArea against areas worked out by hand: triangles are cut to a 100 x 100 box and
 * what remains is summed.
 */
#include "platform/render/gles2/DrawStatistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace draw_statistics_test {

using platform::render::gles2::coveredArea;

TEST(DrawStatistics, CountsTheAreaOfTrianglesWithinTheBox)
{
    struct Case {
        const char* what;
        std::vector<float> corners; // x, y, and a float of something else per corner
        double area;
    };
    // The second triangle has area 200; the corner left of x = 0, with legs of 10, takes away 50.
    const Case cases[] = {
        {"inside", {10, 10, 0, 30, 10, 0, 10, 40, 0}, 300},
        {"half out on the left", {-10, 0, 0, 10, 0, 0, 10, 20, 0}, 150},
        {"a square out on every side",
         {-10, -10, 0, 110, -10, 0, -10, 110, 0, -10, 110, 0, 110, -10, 0, 110, 110, 0},
         10000},
        {"wholly outside", {200, 200, 0, 300, 200, 0, 200, 300, 0}, 0},
        {"an unfinished triangle is left out", {0, 0, 0, 10, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three floats make a corner, so the last case passes two corners.
        EXPECT_DOUBLE_EQ(coveredArea(c.corners.data(), c.corners.size() / 3, 3, {0, 0, 100, 100}), c.area);
    }
}

} // namespace draw_statistics_test
