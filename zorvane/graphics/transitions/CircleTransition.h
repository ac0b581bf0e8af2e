#pragma once

#include "platform/display/Shape.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Covers the screen with a colour except a circle around the screen's centre onto the live
// scene; IN grows the circle from nothing until it covers the screen, OUT shrinks it. Another
// direction plays as a plain colour cover.
class CircleTransition : public Transition {
public:
    CircleTransition(const std::string& direction, double duration, int32_t color = int32_t(0xFF000000));

    int32_t color = 0;
    std::shared_ptr<utils::motion::TweenFloat> radius;
    int32_t beginRadius = 0;
    int32_t endRadius = 0;
    // The scene of this frame, W x H; from start until cleanup.
    platform::image::PixelImagePtr circleImg;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr s;

    void start() override;
    void cleanup() override;
    void draw(platform::display::Graphics* graphics) override;
};

} // namespace zorvane::graphics::transitions
