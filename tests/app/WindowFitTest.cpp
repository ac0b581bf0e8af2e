#include "app/WindowFit.h"

#include "support/WindowPrinters.h"

#include <gtest/gtest.h>

namespace window_fit_test {

using app::FrameExtents;
using app::WindowSize;
using platform::geom::Rectangle;

// The window keeps the size it was asked for when its frame fits the display's usable area,
// and otherwise takes the largest size of the same shape whose frame fits.
TEST(WindowFit, ShrinksTheWindowKeepingItsShapeUntilItsFrameFitsTheUsableArea)
{
    const FrameExtents titled{.left = 1, .top = 20, .right = 1, .bottom = 5};
    struct Case {
        const char* name;
        WindowSize wanted;
        Rectangle usable;
        FrameExtents frame;
        WindowSize fitted;
    };
    const Case cases[] = {
        {"a laptop's screen", {640, 960}, {0, 0, 1366, 768}, titled, {495, 743}},
        {"a full-HD screen", {640, 960}, {0, 0, 1920, 1080}, titled, {640, 960}},
        {"a screen it fits on", {640, 960}, {0, 0, 2560, 1440}, titled, {640, 960}},
        {"a panel takes the top", {640, 960}, {0, 32, 1366, 736}, titled, {474, 711}},
        {"too wide, not too tall", {1800, 400}, {0, 0, 1366, 768}, titled, {1364, 303}},
        {"a tall phone's screen", {1125, 2436}, {0, 0, 1920, 1080}, titled, {487, 1055}},
        {"no display known", {640, 960}, {}, titled, {640, 960}},
        {"no room at all", {640, 960}, {0, 0, 10, 10}, titled, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::shrinkToFit(c.wanted, c.usable, c.frame), c.fitted);
    }
}

// The frame is centred in the usable area, and the window's own corner lies inside the frame.
TEST(WindowFit, CentresTheFrameInTheUsableArea)
{
    const FrameExtents titled{.left = 1, .top = 20, .right = 1, .bottom = 5};
    const app::WindowSpot laptop = app::centreIn({495, 743}, {0, 0, 1366, 768}, titled);
    EXPECT_EQ(laptop.x, 435);
    EXPECT_EQ(laptop.y, 20);
    const app::WindowSpot belowPanel = app::centreIn({474, 711}, {0, 32, 1366, 736}, titled);
    EXPECT_EQ(belowPanel.y, 52);
    // A window larger than the area keeps its title bar on the display.
    const app::WindowSpot large = app::centreIn({2000, 2000}, {100, 50, 1366, 768}, titled);
    EXPECT_EQ(large.x, 101);
    EXPECT_EQ(large.y, 70);
}

} // namespace window_fit_test
