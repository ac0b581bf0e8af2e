#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Turns the chroma by `hue` radians in YIQ space; opaque. Greys stay grey.
class HueShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    // `hue` is held in radians; given in degrees unless inDegrees is false.
    explicit HueShader(double hue = 0, bool inDegrees = true);
    void setHue(double hue, bool inDegrees = true);
};

} // namespace zorvane::graphics::shaders
