// Images come from the asset folder and from URLs: decoding any bytes must end in an image or
// in null with a trace, never in a crash, a hang or an out-of-bounds read.
#include "platform/image/ImageCodec.h"
#include "zorvane/lang/Trace.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    auto image = platform::image::decodeImage({data, size}, "fuzz");
    if (image && (image->width() < 1 || image->width() > platform::image::PixelImage::MAX_SIDE ||
                  image->pixels().size() != size_t(image->width()) * size_t(image->height())))
        std::abort();
    return 0;
}
