/*
 * Gives a cut-out picture at most one extra see-through pixel per side, after checking whether
 * that border row or column already has no drawn pixel.
 */
#include "platform/image/PictureCanvas.h"

namespace platform::image {

namespace {

bool seeThrough(const PixelImage& image, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (image.getPixel32(x, y) >> 24)
                return false;
    return true;
}

} // namespace

PixelImagePtr withSeeThroughEdges(const PixelImagePtr& picture, PictureCanvas& canvas)
{
    const int w = picture->width(), h = picture->height();
    // Each flag doubles as the pixels to add: a fully drawn 10 x 10 picture at (3, 0) on a 13 x 20
    // canvas becomes 11 x 11 at (2, 0).
    const int left = canvas.offset.x > 0 && !seeThrough(*picture, 0, 0, 1, h);
    const int top = canvas.offset.y > 0 && !seeThrough(*picture, 0, 0, w, 1);
    const int right = canvas.offset.x + w < canvas.width && !seeThrough(*picture, w - 1, 0, 1, h);
    const int bottom = canvas.offset.y + h < canvas.height && !seeThrough(*picture, 0, h - 1, w, 1);
    if (!(left || top || right || bottom))
        return picture;
    auto larger = PixelImage::create(w + left + right, h + top + bottom, true, 0);
    if (!larger)
        return picture;
    larger->copyPixels(*picture, picture->rect(), {double(left), double(top)});
    // Changed only once the larger image exists, so offset and picture still match on failure.
    canvas.offset.x -= left;
    canvas.offset.y -= top;
    return larger;
}

} // namespace platform::image
