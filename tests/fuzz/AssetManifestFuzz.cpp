// The asset manifest reader over arbitrary text: a library or a readable error, never a crash,
// and no entry that points outside the library's folder.
#include "platform/app/Assets.h"

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        auto library = platform::app::AssetLibrary::fromManifest(
            std::string_view(reinterpret_cast<const char*>(data), size), "/nonexistent-library-root");
        for (const auto& entry : library->entries()) {
            const std::filesystem::path path(entry.path);
            if (entry.path.empty() || path.is_absolute()) std::abort();
            for (const auto& part : path) {
                if (part == "..") std::abort();
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
