#pragma once

// The sample pack built from its sources into a folder, as a fresh build makes it.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/builder/AssetFolder.h"
#include "tools/builder/SampleSource.h"

namespace bench {

// False, with the builder's message on stderr, when the sources do not read or the folder is not
// written.
inline bool buildSamplePack(const std::filesystem::path& folder)
{
    std::string error;
    auto game = tools::builder::readSampleSources(std::filesystem::path(ZORVANE_SOURCE_DIR) / "sample", error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (auto failed = tools::builder::writeAssetFolder(*game, folder)) {
        std::fprintf(stderr, "%s\n", failed->c_str());
        return false;
    }
    return true;
}

} // namespace bench
