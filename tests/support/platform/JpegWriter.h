#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// The image as a baseline JPEG (quality 95), for decoder tests; the engine only reads JPEGs.
std::vector<uint8_t> encodeJpeg(const platform::image::PixelImage& image);

} // namespace testsupport
