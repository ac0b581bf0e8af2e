#pragma once

#include "platform/display/Bitmap.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Redraws the live scene in square blocks whose size is tweened; each block takes the colour
// of the scene pixel at its centre. The blocks cover the screen, centred, the overflow split
// between the two edges.
class PixelizeTransition : public Transition {
public:
    // Block sizes in pixels; a size below 1 is traced and taken as 1.
    PixelizeTransition(double duration, int32_t beginPixelSize, int32_t endPixelSize);

    std::shared_ptr<utils::motion::TweenFloat> pixelSizeTween;
    int32_t beginPixelSize = 1;
    int32_t endPixelSize = 1;
    // The scene of this frame, and the blocked picture shown; from start until cleanup.
    platform::image::PixelImagePtr srcImg;
    platform::image::PixelImagePtr displayImg;
    // Shows displayImg; child of the transition layer from start until cleanup.
    platform::display::BitmapPtr displayBitmap;
    // Block columns and rows of the current frame, and how far they reach past the screen.
    int32_t c = 0;
    int32_t r = 0;
    int32_t xOverflow = 0;
    int32_t yOverflow = 0;
    platform::geom::Rectangle pixelRect;
    int32_t halfSize = 0;

    void start() override;
    void cleanup() override;
    void draw(platform::display::Graphics* graphics) override;

private:
    void drawBlocks(int size, const TransitionScreen& where);
};

} // namespace zorvane::graphics::transitions
