/*
 * Loads an image by fetching the asset's bytes and passing them, with their path, to the image
 * decoder.
 */
#include "zorvane/models/scene/TileImages.h"

#include "platform/image/ImageCodec.h"
#include "zorvane/io/Assets.h"

namespace zorvane::models::scene {

platform::image::PixelImagePtr loadAssetImage(const std::string& path)
{
    auto bytes = io::Assets::bytes(path);
    if (!bytes) return nullptr;
    return platform::image::decodeImage(*bytes, path);
}

} // namespace zorvane::models::scene
