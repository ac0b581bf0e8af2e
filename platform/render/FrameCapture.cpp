/*
 * Captures the renderer's frame and returns the PNG writer's result; without a frame, no file is
 * touched.
 */
#include "platform/render/FrameCapture.h"

#include "platform/image/ImageCodec.h"
#include "zorvane/lang/Trace.h"

namespace platform::render {

bool captureToPng(Renderer& renderer, const std::string& path)
{
    auto frame = renderer.capture();
    if (!frame) {
        zorvane::lang::trace("No frame to capture yet for " + path);
        return false;
    }
    return image::savePngFile(*frame, path);
}

} // namespace platform::render
