// A PNG may say where its picture lies in the image it was cut from. Reading that from any bytes
// never crashes or reads past them, and what is read is a place the picture fits at; a picture
// written with a place reads back with that place and its pixels, and a place that does not fit
// is not written. A picture given see-through edges at a place it fits at moves by a pixel at
// most, stays inside its canvas and keeps its pixels.
//
// The input is a place and then a file: its first eight bytes ask where a picture that carries no
// place of its own is written, so that the mutator varies the place without breaking the file.
#include "platform/image/ImageCodec.h"
#include "platform/image/PictureCanvas.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using platform::image::PictureCanvas;
using platform::image::PixelImage;

// Encoding is slow next to reading: larger pictures are only read.
constexpr size_t LARGEST_WRITTEN = 256 * 256;
constexpr size_t PLACE_BYTES = 8;

bool fits(const PictureCanvas& canvas, int64_t pictureWidth, int64_t pictureHeight)
{
    const int64_t width = canvas.width, height = canvas.height;
    return canvas.offset.x >= 0 && canvas.offset.y >= 0 && width >= 1 && height >= 1 && width <= PixelImage::MAX_SIDE &&
           height <= PixelImage::MAX_SIDE && width * height <= PixelImage::MAX_PIXELS && canvas.offset.x + pictureWidth <= width &&
           canvas.offset.y + pictureHeight <= height;
}

bool fits(const PictureCanvas& canvas, const PixelImage& picture) { return fits(canvas, picture.width(), picture.height()); }

// A place near the picture's own size: two signed 16-bit numbers for the offset and two for how
// much larger than the picture the canvas is; all 0 when the input is shorter than that.
PictureCanvas placeFrom(std::span<const uint8_t> place, const PixelImage& picture)
{
    int16_t values[4] = {};
    for (size_t i = 0; i < 4 && place.size() >= PLACE_BYTES; ++i) values[i] = int16_t(uint16_t(place[2 * i] << 8 | place[2 * i + 1]));
    return {{values[0], values[1]}, picture.width() + values[2], picture.height() + values[3]};
}

// The picture with see-through edges at a place it fits at: the offset goes back by a pixel at
// most on each axis, the canvas keeps its size, the picture with its edges still fits, its own
// pixels lie unchanged where they were on the canvas and every pixel added is see-through; given
// the result again, nothing changes.
void checkSeeThroughEdges(const platform::image::PixelImagePtr& picture, const PictureCanvas& canvas)
{
    PictureCanvas moved = canvas;
    const auto edged = platform::image::withSeeThroughEdges(picture, moved);
    if (!edged || moved.width != canvas.width || moved.height != canvas.height)
        std::abort();
    const int left = canvas.offset.x - moved.offset.x, top = canvas.offset.y - moved.offset.y;
    const int right = edged->width() - picture->width() - left, bottom = edged->height() - picture->height() - top;
    for (const int edge : {left, top, right, bottom})
        if (edge != 0 && edge != 1)
            std::abort();
    if (!fits(moved, *edged))
        std::abort();
    for (int y = 0; y < edged->height(); ++y) {
        for (int x = 0; x < edged->width(); ++x) {
            const int px = x - left, py = y - top;
            const bool own = px >= 0 && py >= 0 && px < picture->width() && py < picture->height();
            if (edged->getPixel32(x, y) != (own ? picture->getPixel32(px, py) : 0u))
                std::abort();
        }
    }
    PictureCanvas again = moved;
    if (platform::image::withSeeThroughEdges(edged, again) != edged || again != moved)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const std::span<const uint8_t> input(data, size);
    const auto place = input.first(std::min(size, PLACE_BYTES));
    const auto bytes = input.subspan(place.size());
    const auto offset = platform::image::pngPictureOffset(bytes);
    const auto canvas = platform::image::pngPictureCanvas(bytes);
    if (offset && (offset->x < 0 || offset->y < 0 || offset->x > PixelImage::MAX_SIDE || offset->y > PixelImage::MAX_SIDE))
        std::abort();
    if (canvas && (!offset || canvas->offset != *offset))
        std::abort();
    auto picture = platform::image::decodeImage(bytes, "fuzz");
    if (!picture)
        return 0;
    if (canvas && !fits(*canvas, *picture))
        std::abort();
    if (picture->pixels().size() > LARGEST_WRITTEN)
        return 0;
    const PictureCanvas asked = canvas.value_or(placeFrom(place, *picture));
    if (fits(asked, *picture))
        checkSeeThroughEdges(picture, asked);
    const auto written = platform::image::encodePng(*picture, asked);
    if (written.has_value() != fits(asked, *picture))
        std::abort();
    if (!written)
        return 0;
    if (platform::image::pngPictureCanvas(*written) != asked || platform::image::pngPictureOffset(*written) != asked.offset)
        std::abort();
    auto back = platform::image::decodeImage(*written, "fuzz");
    if (!back || !std::equal(back->pixels().begin(), back->pixels().end(), picture->pixels().begin(), picture->pixels().end()))
        std::abort();
    return 0;
}
