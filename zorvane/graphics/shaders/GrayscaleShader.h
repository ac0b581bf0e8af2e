#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Turns the picture into its luminance, opaque.
class GrayscaleShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    GrayscaleShader();
};

} // namespace zorvane::graphics::shaders
