#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Sharpens by `amount` times the difference to the four neighbours, one pixel of the
// picture's width away (across and up alike); opaque.
class SharpenShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit SharpenShader(double amount = 2);
    void setAmount(double x);
};

} // namespace zorvane::graphics::shaders
