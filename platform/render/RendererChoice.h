#pragma once

#include "platform/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::render {

// The best renderer that starts: OpenGL ES 2 in the GL context current on this thread (the
// application layer makes it), else the software renderer. Each renderer that did not start
// adds a line "<name>: <reason>" to `failures` and is traced.
std::unique_ptr<Renderer> chooseRenderer(std::vector<std::string>* failures = nullptr);

} // namespace platform::render
