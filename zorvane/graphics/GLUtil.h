#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <optional>

namespace zorvane::graphics {

// Static helpers around the GL context. Pictures in this engine always keep their pixels in
// memory: both renderers draw from them, and the GL renderer uploads a picture to a texture
// the first time it draws it (and again when it changes). So the helpers that move a picture
// to the GPU or make one that lives only there keep the memory copy.
class GLUtil {
public:
    static constexpr int32_t MAX_TEXTURE_CAP = 4096;
    // Half the GL context's largest texture side, at most MAX_TEXTURE_CAP; 0 when GL gave no
    // size; nothing until initialize. Published for scripts; the engine does not read it.
    static std::optional<int32_t> textureMaxSize;

    // Once: reads the texture limit of the current GL context and traces it. Later calls do
    // nothing.
    static void initialize();
    // The renderers upload a picture when they first draw it; the flag would drop the memory
    // copy, which the pictures keep (see the class comment).
    static void uploadTexture(const platform::image::PixelImagePtr& bitmap, bool flag);
    static void disposeSoftwareBuffer(const platform::image::PixelImagePtr& bitmap);
    // A transparent size x size picture; null, with a trace, for a size the pictures refuse.
    static platform::image::PixelImagePtr createNewTexture(int32_t size);
    // Makes the picture's content undefined again: transparent.
    static void clearTexture(const platform::image::PixelImagePtr& bitmap);

    // Back to the state before initialize (game restart, tests).
    static void resetStatics();

private:
    static bool initialized;
};

} // namespace zorvane::graphics
