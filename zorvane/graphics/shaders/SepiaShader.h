#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Tones the picture in sepia; alpha is kept.
class SepiaShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    SepiaShader();
};

} // namespace zorvane::graphics::shaders
