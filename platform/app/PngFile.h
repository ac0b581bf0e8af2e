#pragma once

#include "platform/app/Application.h"

#include <filesystem>
#include <string>

namespace platform::app {

// Writes the pixels as an 8-bit RGBA PNG. The file appears whole or not at all: it is written
// beside the target first and renamed over it. False, with the reason in `error`, on failure.
bool writePng(const std::filesystem::path& path, const Capture& pixels, std::string& error);

} // namespace platform::app
