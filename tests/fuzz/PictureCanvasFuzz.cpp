// A PNG may say where its picture lies in the image it was cut from. Reading that from any bytes
// never crashes or reads past them, and what is read is a place the picture fits at; a picture
// written with a place reads back with that place and its pixels, and a place that does not fit
// is not written.
#include "platform/image/ImageCodec.h"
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

bool fits(const PictureCanvas& canvas, const PixelImage& picture)
{
    const int64_t width = canvas.width, height = canvas.height;
    return canvas.offset.x >= 0 && canvas.offset.y >= 0 && width >= 1 && height >= 1 && width <= PixelImage::MAX_SIDE &&
           height <= PixelImage::MAX_SIDE && width * height <= PixelImage::MAX_PIXELS &&
           canvas.offset.x + int64_t{picture.width()} <= width && canvas.offset.y + int64_t{picture.height()} <= height;
}

// A place near the picture's own size, from the last eight bytes: two signed 16-bit numbers for
// the offset and two for how much larger than the picture the canvas is.
PictureCanvas placeFrom(std::span<const uint8_t> bytes, const PixelImage& picture)
{
    int16_t values[4] = {};
    for (size_t i = 0; i < 4 && bytes.size() >= 8; ++i) {
        const uint8_t* at = bytes.data() + bytes.size() - 8 + 2 * i;
        values[i] = int16_t(uint16_t(at[0] << 8 | at[1]));
    }
    return {{values[0], values[1]}, picture.width() + values[2], picture.height() + values[3]};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const std::span<const uint8_t> bytes(data, size);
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
    const PictureCanvas asked = canvas.value_or(placeFrom(bytes, *picture));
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
