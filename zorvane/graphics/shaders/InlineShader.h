#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// A shader whose fragment program a script gives as text; the built-in vertex program serves.
class InlineShader : public BasicShader {
public:
    explicit InlineShader(const std::string& source);
};

} // namespace zorvane::graphics::shaders
