/*
 * Works out the size and place of a desktop window from its arguments alone. fitWindow shrinks the
 * wanted size to the room and then applies a minimum; centreIn places a finished size. Window
 * sizes here leave out the frame, so its extents are taken off the room or added to the size.
 */
#include "app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace app {

WindowSize shrinkToFit(WindowSize wanted, const platform::geom::Rectangle& usable, const FrameExtents& frame)
{
    wanted.width = std::max(wanted.width, 1);
    wanted.height = std::max(wanted.height, 1);
    if (usable.isEmpty()) return wanted;
    const double roomWidth = std::max(usable.width - frame.left - frame.right, 1.0);
    const double roomHeight = std::max(usable.height - frame.top - frame.bottom, 1.0);
    // One factor for both sides keeps the shape: 1000 by 1500 in a room of 800 by 900 takes 0.6
    // and becomes 600 by 900.
    const double factor = std::min({1.0, roomWidth / wanted.width, roomHeight / wanted.height});
    if (factor >= 1.0) return wanted;
    // Rounded down, the size may lose a pixel of its shape but never gains one past the room;
    // the side that meets the room exactly stays exact in spite of the division's rounding.
    const auto side = [factor](int length) { return std::max(int(std::floor(length * factor + 1e-6)), 1); };
    return {side(wanted.width), side(wanted.height)};
}

WindowSize smallestWindow(WindowSize stage, WindowSize smallestStage)
{
    if (stage.width <= 0 || stage.height <= 0) return smallestStage;
    // The larger ratio satisfies both minimums: a 640 by 1136 stage with a 320 by 480 minimum
    // takes 0.5 and gives 320 by 568.
    const double factor = std::max(double(smallestStage.width) / stage.width, double(smallestStage.height) / stage.height);
    return {int(std::ceil(stage.width * factor - 1e-6)), int(std::ceil(stage.height * factor - 1e-6))};
}

WindowSize fitWindow(WindowSize wanted, const platform::geom::Rectangle& usable, const FrameExtents& frame,
                     WindowSize smallest)
{
    const WindowSize fitted = shrinkToFit(wanted, usable, frame);
    // The minimum wins over the room, so the result can be larger than the usable area and can
    // lose its shape.
    return {std::max(fitted.width, smallest.width), std::max(fitted.height, smallest.height)};
}

WindowSpot centreIn(WindowSize size, const platform::geom::Rectangle& usable, const FrameExtents& frame)
{
    const double frameWidth = size.width + frame.left + frame.right;
    const double frameHeight = size.height + frame.top + frame.bottom;
    const double left = usable.x + std::max((usable.width - frameWidth) / 2, 0.0);
    const double top = usable.y + std::max((usable.height - frameHeight) / 2, 0.0);
    return {int(std::floor(left)) + frame.left, int(std::floor(top)) + frame.top};
}

} // namespace app
