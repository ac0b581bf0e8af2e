#pragma once

#include "platform/display/Shape.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Covers the screen with a colour except a centred window onto the live scene; OUT shrinks
// the window from the whole screen to nothing, IN grows it. Another direction is traced and
// leaves the transition complete (played as a leave transition, it shows the plain colour).
class RectangleTransition : public Transition {
public:
    RectangleTransition(const std::string& direction, double duration, int32_t color = int32_t(0xFF000000));

    // The scene of this frame, W x H; from start until cleanup.
    platform::image::PixelImagePtr rectangleImg;
    int32_t color = 0;
    // value1: window width, value2: window height.
    std::shared_ptr<utils::motion::TweenFloat2> size;
    int32_t beginWidth = 0, endWidth = 0;
    int32_t beginHeight = 0, endHeight = 0;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;

    void start() override;
    void cleanup() override;
    void draw(platform::display::Graphics* graphics) override;
};

} // namespace zorvane::graphics::transitions
