#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/image/PixelImage.h"

namespace zorvane::models::scene {

// A graphic resource's image file at the current asset scale, decoded; null (without a
// message) when the file is missing, with the decoder's trace when it is damaged.
platform::image::PixelImagePtr loadAssetImage(const std::string& path);

} // namespace zorvane::models::scene
