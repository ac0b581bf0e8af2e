#include "platform/app/StageView.h"

#include <algorithm>
#include <cmath>

namespace platform::app {

StageView StageView::fit(int stageWidth, int stageHeight, int drawableWidth, int drawableHeight)
{
    StageView view;
    if (stageWidth <= 0 || stageHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
        view.stageWidth = std::max(stageWidth, 1);
        view.stageHeight = std::max(stageHeight, 1);
        view.area = {0, 0, double(view.stageWidth), double(view.stageHeight)};
        return view;
    }
    view.stageWidth = stageWidth;
    view.stageHeight = stageHeight;
    const double scale = std::min(double(drawableWidth) / stageWidth, double(drawableHeight) / stageHeight);
    // Rounded, the side that fits exactly stays exact and the other is never wider than the
    // drawable; each is at least one pixel, so a tiny window still maps every point.
    const double width = std::clamp(std::round(stageWidth * scale), 1.0, double(drawableWidth));
    const double height = std::clamp(std::round(stageHeight * scale), 1.0, double(drawableHeight));
    view.area = {std::floor((drawableWidth - width) / 2), std::floor((drawableHeight - height) / 2), width, height};
    return view;
}

geom::Point StageView::toStage(double x, double y) const
{
    return {(x - area.x) * stageWidth / area.width, (y - area.y) * stageHeight / area.height};
}

bool StageView::fillsDrawable(int drawableWidth, int drawableHeight) const
{
    return area == geom::Rectangle{0, 0, double(drawableWidth), double(drawableHeight)} && drawableWidth == stageWidth &&
           drawableHeight == stageHeight;
}

} // namespace platform::app
