#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zorvane/io/Assets.h"
#include "zorvane/lang/Object.h"

namespace zorvane::models {

// The bytes of an image file of the asset folder, kept until the display list decodes them.
struct EncodedImage : lang::Object {
    std::string path;
    std::vector<uint8_t> bytes;

    // Null when the file is missing.
    static std::shared_ptr<EncodedImage> load(const std::string& path)
    {
        auto data = io::Assets::bytes(path);
        if (!data) return nullptr;
        auto image = std::make_shared<EncodedImage>();
        image->path = path;
        image->bytes = std::move(*data);
        return image;
    }
};

} // namespace zorvane::models
