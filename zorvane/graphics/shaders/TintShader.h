#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Mixes the picture towards one colour by `amount`; opaque.
class TintShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    // color: 0xRRGGBB; a top byte is ignored.
    explicit TintShader(int32_t color = 0, double amount = 1);
    void setAmount(double x);
    // Changes red, green and blue; amount stays.
    void setColor(int32_t color);
};

} // namespace zorvane::graphics::shaders
