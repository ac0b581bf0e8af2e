#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>

namespace zorvane::graphics::_G {

// One rendered text image of the drawing context's cache, with the drawing passes it has left
// before it is disposed.
struct TemporaryImage {
    int32_t lifetime = 0;
    platform::image::PixelImagePtr img;
};

} // namespace zorvane::graphics::_G
