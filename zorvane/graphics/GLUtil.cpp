/*
 * Reads the texture size limit once and publishes half of it, and creates or clears transparent
 * pictures in memory. The state is static: initialize fills it a single time, and resetStatics
 * makes the next initialize query the limit again.
 */
#include "zorvane/graphics/GLUtil.h"

#include "platform/render/gles2/GlQueries.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>

namespace zorvane::graphics {

std::optional<int32_t> GLUtil::textureMaxSize;
bool GLUtil::initialized = false;

void GLUtil::initialize()
{
    if (initialized)
        return;
    initialized = true;
    std::optional<int> size = platform::render::gles2::maxTextureSize();
    lang::trace("GL value of MAX_TEXTURE_SIZE: " + (size ? std::to_string(*size) : std::string("null")));
    // A limit of 4096 gives 2048, while 16384 halves to 8192 and is cut to the cap of 4096.
    textureMaxSize = size ? std::min(*size / 2, MAX_TEXTURE_CAP) : 0;
}

void GLUtil::uploadTexture(const platform::image::PixelImagePtr& bitmap, bool flag)
{
    // Either value of the flag leaves the pixels in place, since disposeSoftwareBuffer does
    // nothing.
    if (flag)
        disposeSoftwareBuffer(bitmap);
}

void GLUtil::disposeSoftwareBuffer(const platform::image::PixelImagePtr&)
{
    // Dropping the pixels would leave nothing for either renderer to draw from.
}

platform::image::PixelImagePtr GLUtil::createNewTexture(int32_t size)
{
    return platform::image::PixelImage::create(size, size, true, 0);
}

void GLUtil::clearTexture(const platform::image::PixelImagePtr& bitmap)
{
    if (!bitmap) {
        lang::trace("clearTexture needs a picture");
        return;
    }
    bitmap->fillRect(bitmap->rect(), 0);
}

void GLUtil::resetStatics()
{
    textureMaxSize.reset();
    initialized = false;
}

} // namespace zorvane::graphics
