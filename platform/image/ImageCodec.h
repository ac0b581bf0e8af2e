#pragma once

#include "platform/image/PictureCanvas.h"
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

// The offset a PNG's oFFs chunk gives in pixels, from 0 to PixelImage::MAX_SIDE on both axes;
// nothing for a file without one, one in another unit or out of that range, a JPEG or bytes
// that are no PNG.
std::optional<PictureOffset> pngPictureOffset(std::span<const uint8_t> bytes);

// The image a PNG's picture was cut from, as the sample pack's builder writes it: the offset of
// the oFFs chunk in pixels and the size of the private caNV chunk, both before the image data
// and sound, the size one PixelImage allows and the picture inside it. Nothing otherwise: a
// file from elsewhere with an offset alone is a picture of its own, and caNV is marked unsafe
// to copy, so an editor that changes the pixels drops it.
std::optional<PictureCanvas> pngPictureCanvas(std::span<const uint8_t> bytes);

// The image as a PNG with an alpha channel, with the oFFs and caNV chunks when a canvas is
// given; nothing for a disposed image or a canvas pngPictureCanvas would not read back.
std::optional<std::vector<uint8_t>> encodePng(const PixelImage& image, std::optional<PictureCanvas> canvas = std::nullopt);
// Writes the PNG beside `path` and renames it into place, so a failed write never leaves a
// truncated file under `path`. False and a trace on failure.
bool savePngFile(const PixelImage& image, const std::string& path);

} // namespace platform::image
