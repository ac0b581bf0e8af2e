#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::app {

// Where a window shows its stage: the stage whole, as large as the window's drawable allows,
// centred, its shape kept, with bars on the two sides it does not reach. Sizes in device
// pixels; the area's corners are whole pixels.
struct StageView {
    int stageWidth = 1;
    int stageHeight = 1;
    geom::Rectangle area{0, 0, 1, 1}; // in the drawable, top-left origin

    // The stage of stageWidth x stageHeight in a drawable of drawableWidth x drawableHeight;
    // a stage or drawable without pixels is shown 1:1 from the corner.
    static StageView fit(int stageWidth, int stageHeight, int drawableWidth, int drawableHeight);

    // Drawable pixels to stage pixels; a point on a bar lies outside the stage.
    geom::Point toStage(double x, double y) const;
    bool showsStageAt(double x, double y) const { return area.contains(x, y); }
    // The stage drawn pixel for pixel over the whole drawable: nothing to scale.
    bool fillsDrawable(int drawableWidth, int drawableHeight) const;
};

} // namespace platform::app
