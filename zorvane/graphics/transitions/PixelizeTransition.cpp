#include "zorvane/graphics/transitions/PixelizeTransition.h"

#include "zorvane/lang/Trace.h"

#include <cmath>

namespace zorvane::graphics::transitions {

namespace {

// The blocks are sizes in pixels: below 1 there is no block to draw, and the block count
// divides by the size.
int32_t blockSize(int32_t size)
{
    if (size >= 1)
        return size;
    lang::trace("Pixel size " + std::to_string(size) + " is below 1: 1 is used");
    return 1;
}

} // namespace

PixelizeTransition::PixelizeTransition(double duration, int32_t beginPixelSize, int32_t endPixelSize)
    : Transition(duration), beginPixelSize(blockSize(beginPixelSize)), endPixelSize(blockSize(endPixelSize))
{
}

void PixelizeTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    srcImg = where.newImage();
    displayImg = where.newImage();
    pixelRect = {};
    displayBitmap = std::make_shared<platform::display::Bitmap>(displayImg);
    where.add(displayBitmap);
    pixelSizeTween = std::make_shared<utils::motion::TweenFloat>();
    run(*pixelSizeTween, beginPixelSize, endPixelSize);
}

void PixelizeTransition::draw(platform::display::Graphics*)
{
    if (!srcImg || !displayImg || !pixelSizeTween)
        return;
    TransitionScreen where = screen();
    // Both ends are 1 or more, so the tweened size is too.
    int size = std::max(1, int(pixelSizeTween->value));
    if (size == 1) {
        where.captureScene(*displayImg);
        return;
    }
    where.captureScene(*srcImg);
    drawBlocks(size, where);
}

void PixelizeTransition::drawBlocks(int size, const TransitionScreen& where)
{
    const double w = where.width, h = where.height;
    c = int32_t(std::ceil(w / size));
    r = int32_t(std::ceil(h / size));
    xOverflow = int32_t(double(size) * c - w);
    yOverflow = int32_t(double(size) * r - h);
    pixelRect = {-xOverflow * 0.5, -yOverflow * 0.5, double(size), double(size)};
    halfSize = int32_t(size * 0.5);
    displayImg->lock();
    for (int32_t row = 0; row < r; ++row) {
        for (int32_t column = 0; column < c; ++column) {
            uint32_t colour = srcImg->getPixel32(int(pixelRect.x + halfSize), int(pixelRect.y + halfSize));
            // Covers the pixels int(x) <= m < int(x + size); those left of or above the image
            // are dropped by the image.
            displayImg->fillRect(pixelRect, colour);
            pixelRect.x += size;
        }
        pixelRect.x = -xOverflow * 0.5;
        pixelRect.y += size;
    }
    displayImg->unlock();
}

void PixelizeTransition::cleanup()
{
    srcImg.reset();
    displayImg.reset();
    takeOff(displayBitmap);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
