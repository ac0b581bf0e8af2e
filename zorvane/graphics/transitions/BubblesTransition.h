#pragma once

#include "platform/display/Shape.h"
#include "platform/geom/Point.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

#include <functional>
#include <vector>

namespace zorvane::graphics::transitions {

// A grid of about numBubbles cells, one bubble at a random place in each, whose radius grows
// from nothing to the cell's diagonal. IN: the colour covers the screen with the scene inside
// the bubbles; OUT: colour bubbles over the scene. Another direction draws nothing.
class BubblesTransition : public Transition {
public:
    // A count below 1 or above MAX_SHAPES is traced and brought to the nearest of them.
    BubblesTransition(const std::string& direction, double duration, int32_t numBubbles = 50,
                      int32_t color = int32_t(0xFF000000));

    int32_t color = 0;
    int32_t numBubbles = 50;
    std::shared_ptr<utils::motion::TweenFloat> radius;
    double beginRadius = 0;
    double endRadius = 0;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;
    // The scene of this frame; from start until cleanup.
    platform::image::PixelImagePtr drawBitmap;
    // Bubble centres, row by row; chosen in start.
    std::vector<platform::geom::Point> bubblePositions;
    // int(W), int(H).
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;

    // Uniform numbers in [0, 1) for the bubble places; the engine's shared source when empty.
    std::function<double()> random;

    void start() override;
    void cleanup() override;
    void draw(platform::display::Graphics* graphics) override;

private:
    double nextRandom();
    void layOut();
};

} // namespace zorvane::graphics::transitions
