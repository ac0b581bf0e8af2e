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
    const double factor = std::min({1.0, roomWidth / wanted.width, roomHeight / wanted.height});
    if (factor >= 1.0) return wanted;
    // Rounded down, the size may lose a pixel of its shape but never gains one past the room;
    // the side that meets the room exactly stays exact in spite of the division's rounding.
    const auto side = [factor](int length) { return std::max(int(std::floor(length * factor + 1e-6)), 1); };
    return {side(wanted.width), side(wanted.height)};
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
