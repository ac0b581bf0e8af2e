#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::image {

// Where a picture lies in the larger frame it was cut from, in its own pixels: a frame that is
// mostly see-through is kept as its drawn part alone, and this says where that part goes.
struct PictureOffset {
    int x = 0;
    int y = 0;
    bool operator==(const PictureOffset&) const = default;
};

// Decodes a PNG or a JPEG (told apart by their signatures). Anything missing, truncated,
// corrupt or larger than PixelImage allows gives null and one trace naming `what`
// (usually the file name); never a crash.
PixelImagePtr decodeImage(std::span<const uint8_t> bytes, const std::string& what = "image");
// Reads and decodes a file; null and a trace when it is missing or bad.
PixelImagePtr loadImageFile(const std::string& path);

// The offset a PNG's oFFs chunk gives in pixels, from 0 to PixelImage::MAX_SIDE on both axes;
// nothing for a file without one, one in another unit or out of that range, a JPEG or bytes
// that are no PNG.
std::optional<PictureOffset> pngPictureOffset(std::span<const uint8_t> bytes);

// The image as a PNG with an alpha channel, with an oFFs chunk when an offset is given;
// nothing for a disposed image or an offset pngPictureOffset would not read back.
std::optional<std::vector<uint8_t>> encodePng(const PixelImage& image, std::optional<PictureOffset> offset = std::nullopt);
// Writes the PNG beside `path` and renames it into place, so a failed write never leaves a
// truncated file under `path`. False and a trace on failure.
bool savePngFile(const PixelImage& image, const std::string& path);

} // namespace platform::image
