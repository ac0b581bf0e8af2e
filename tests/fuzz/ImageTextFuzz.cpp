// Arbitrary text read as the text form of an image: never a crash or a read past the decoded
// pixels, and whatever makes an image goes back to a text that makes the same image.
#include "platform/image/PixelImage.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction()), true);
    (void)quiet;
    using zorvane::behavior::Script;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto image = Script::imageFromText(text);
    if (!image) return 0;
    auto again = Script::imageFromText(Script::imageToText(image));
    if (!again || !std::equal(image->pixels().begin(), image->pixels().end(), again->pixels().begin(),
                              again->pixels().end()))
        std::abort();
    return 0;
}
