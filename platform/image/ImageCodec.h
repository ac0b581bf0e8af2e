#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::image {

// Decodes a PNG or a JPEG (told apart by their signatures). Anything missing, truncated,
// corrupt or larger than PixelImage allows gives null and one trace naming `what`
// (usually the file name); never a crash.
PixelImagePtr decodeImage(std::span<const uint8_t> bytes, const std::string& what = "image");
// Reads and decodes a file; null and a trace when it is missing or bad.
PixelImagePtr loadImageFile(const std::string& path);

// The image as a PNG with an alpha channel; nothing for a disposed image.
std::optional<std::vector<uint8_t>> encodePng(const PixelImage& image);
// Writes the PNG beside `path` and renames it into place, so a failed write never leaves a
// truncated file under `path`. False and a trace on failure.
bool savePngFile(const PixelImage& image, const std::string& path);

} // namespace platform::image
