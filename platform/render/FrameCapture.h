#pragma once

#include "platform/render/Renderer.h"

#include <string>

namespace platform::render {

// Writes the renderer's last frame to a PNG file (the screenshot), replacing the file whole.
// False, with a trace, when there is no frame yet or the file cannot be written.
bool captureToPng(Renderer& renderer, const std::string& path);

} // namespace platform::render
