#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Brightness, then saturation about the luminance, then contrast about middle grey; opaque.
class CSBShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit CSBShader(double contrast = 1, double brightness = 1, double saturation = 1);
    void setContrast(double x);
    void setBrightness(double x);
    void setSaturation(double x);

    // kind "contrast" or "saturation" (exactly) sets that one to `amount`; any other
    // kind sets the brightness. The others stay at 1.
    static std::shared_ptr<CSBShader> create(const std::string& kind = "contrast", double amount = 1);
};

} // namespace zorvane::graphics::shaders
