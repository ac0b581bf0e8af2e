// Arbitrary bytes read as a save file: never a crash, a hang or a sanitizer report, and
// whatever reads as a save writes back to text that reads the same again.
#include "zorvane/utils/SaveText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = zorvane::utils::readSaveText(text);
    if (!read) return 0;
    const std::string written = zorvane::utils::writeSaveText(**read);
    const auto again = zorvane::utils::readSaveText(written);
    if (!again || zorvane::utils::writeSaveText(**again) != written) std::abort();
    return 0;
}
