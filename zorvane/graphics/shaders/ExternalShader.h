#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// A shader read from "assets/data/" + the file name: a ".glslx" XML document with a fragment
// and an optional vertex program, or a text file that is the fragment program. A file that
// cannot be read or has no fragment program is traced; the shader then cannot be enabled.
class ExternalShader : public BasicShader {
public:
    explicit ExternalShader(const std::string& fileName);
};

} // namespace zorvane::graphics::shaders
