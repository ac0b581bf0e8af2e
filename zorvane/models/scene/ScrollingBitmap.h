#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/image/PixelImage.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zorvane::models::scene {

// One image, or nine copies of it laid out 3 x 3 around the first, that follows the camera by
// its own parallax factors, moves by itself at a set speed and wraps around so that a repeating
// image covers the view endlessly. Positions are whole scaled pixels so the copies meet without
// seams.
class ScrollingBitmap : public platform::display::Sprite {
public:
    // dx, dy: self-scroll speed; a velocity v moves v / 10 logical pixels per logic step.
    ScrollingBitmap(const platform::image::PixelImagePtr& image, double dx, double dy, double parallaxX = 0,
                    double parallaxY = 0, int32_t backgroundID = 0, bool repeats = true);

    // image1 .. image9 of the layout; only images[0] exists without `repeats`.
    std::array<platform::display::BitmapPtr, 9> images;
    bool running = true;
    bool parallax = false;
    bool scrolling = false;
    double cacheWidth = 0;
    double cacheHeight = 0;
    double xP = 0, yP = 0;     // self-scroll offset
    double xPos = 0, yPos = 0; // position of the first image, the layout's origin
    double xVelocity = 0, yVelocity = 0;
    double parallaxX = 0, parallaxY = 0;
    int32_t backgroundID = 0;
    bool repeats = true;

    // Once per logic step with the camera in scaled pixels; elapsed is unused.
    void update(double cameraX, double cameraY, double elapsed);
    void resetPositions();
    void start() { running = true; }
    void stop() { running = false; }
    // Shows `image` in the first copy, and in all nine when the bitmap repeats.
    void showImage(const platform::image::PixelImagePtr& image);
};

using ScrollingBitmapPtr = std::shared_ptr<ScrollingBitmap>;

} // namespace zorvane::models::scene
