#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Blackens bands `scale` pixels high across the picture, every other one, starting with the
// band at the bottom (texture coordinate y = 0).
class ScanlineShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit ScanlineShader(double scale = 1);
    void setScale(double x);
};

} // namespace zorvane::graphics::shaders
