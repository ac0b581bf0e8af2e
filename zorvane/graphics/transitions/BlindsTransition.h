#pragma once

#include "platform/display/Shape.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Cuts the screen into numBlinds slots of width W / numBlinds: closing (OUT) a colour strip
// grows in each slot from its left edge, opening (IN) each strip shrinks towards its slot's
// right edge. The scene shows between the strips. Another direction is traced and leaves the
// transition complete.
class BlindsTransition : public Transition {
public:
    // A count below 1 or above MAX_SHAPES is traced and brought to the nearest of them.
    BlindsTransition(const std::string& direction, double duration, int32_t numBlinds = 10,
                     int32_t color = int32_t(0xFF000000));

    int32_t color = 0;
    int32_t numBlinds = 10;
    std::shared_ptr<utils::motion::TweenFloat> blindWidth;
    double beginBlindWidth = 0;
    double endBlindWidth = 0;
    // The strip being drawn; its height is H.
    platform::geom::Rectangle blindRect;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;

    void start() override;
    void cleanup() override;
    void draw(platform::display::Graphics* graphics) override;
};

} // namespace zorvane::graphics::transitions
