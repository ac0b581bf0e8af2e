#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Inverts the colours; alpha is kept.
class InvertShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    InvertShader();
};

} // namespace zorvane::graphics::shaders
