/*
 * Places one bitmap, or a block of nine copies, anew as the camera and time move on. The update
 * step derives the first copy's position from the parallax factors and the accumulated self-scroll
 * offset; resetPositions then wraps it and lays the other copies around it. The offset is kept in
 * xP and yP, apart from xPos and yPos, so that it carries over from step to step while the
 * position is recomputed.
 */
#include "zorvane/models/scene/ScrollingBitmap.h"

#include "zorvane/Engine.h"

#include <cmath>

namespace zorvane::models::scene {

namespace {

// Offsets of image1 .. image9 from the layout's origin, in image widths and heights.
constexpr int OFFSETS[9][2] = {{0, 0}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};

} // namespace

ScrollingBitmap::ScrollingBitmap(const platform::image::PixelImagePtr& image, double dx, double dy, double parallaxX,
                                 double parallaxY, int32_t backgroundID, bool repeats)
    : xVelocity(dx), yVelocity(dy), parallaxX(parallaxX), parallaxY(parallaxY), backgroundID(backgroundID),
      repeats(repeats)
{
    // Without repeats the slots after the first stay null, which is why the loops over images test
    // each copy.
    const int copies = repeats ? 9 : 1;
    for (int i = 0; i < copies; ++i) {
        images[size_t(i)] = std::make_shared<platform::display::Bitmap>(image, false);
        addChild(images[size_t(i)]);
    }
    cacheWidth = image ? image->width() : 0;
    cacheHeight = image ? image->height() : 0;
    scrolling = dx != 0 || dy != 0;
    parallax = parallaxX != 0 || parallaxY != 0;
    if (repeats) resetPositions();
}

void ScrollingBitmap::update(double cameraX, double cameraY, double /*elapsed*/)
{
    bool refresh = false;
    if (parallax) {
        xPos = -std::trunc(parallaxX * cameraX);
        yPos = -std::trunc(parallaxY * cameraY);
        refresh = true;
    } else if (running) {
        // The self-scroll offset is added to the position below, so last step's position must not
        // remain in it.
        xPos = yPos = 0;
    } else {
        xPos = xP;
        yPos = yP;
    }
    if (scrolling && running) {
        // A velocity of 15 at scale 2 adds 3 scaled pixels per step.
        xP += xVelocity / 10 * Engine::SCALE;
        yP += yVelocity / 10 * Engine::SCALE;
        if (repeats) {
            // Back to 0, not the remainder: the copies are a whole period apart either way.
            if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
            if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
        }
        // Only the position is floored; xP keeps its fraction, so that slow speeds still add up
        // over several steps.
        xPos += std::floor(xP);
        yPos += std::floor(yP);
        resetPositions();
    } else if (refresh) {
        resetPositions();
    }
}

void ScrollingBitmap::resetPositions()
{
    const auto& first = images[0];
    // Read again on each call, because showImage can put in an image of another size.
    cacheWidth = first->bitmapData ? first->bitmapData->width() : 0;
    cacheHeight = first->bitmapData ? first->bitmapData->height() : 0;
    if (repeats) {
        // fmod keeps the sign: with a 100-pixel image -250 becomes -50, whole periods away, so the
        // picture does not jump.
        if (cacheWidth > 0 && xPos < -cacheWidth) xPos = std::fmod(xPos, cacheWidth);
        if (cacheHeight > 0 && yPos < -cacheHeight) yPos = std::fmod(yPos, cacheHeight);
    }
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        images[i]->x = xPos + OFFSETS[i][0] * cacheWidth;
        images[i]->y = yPos + OFFSETS[i][1] * cacheHeight;
    }
}

void ScrollingBitmap::showImage(const platform::image::PixelImagePtr& image)
{
    for (auto& copy : images)
        if (copy) copy->bitmapData = image;
}

} // namespace zorvane::models::scene
