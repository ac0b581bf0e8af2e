#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// A nine-tap Gaussian blur along (dirx, diry), the taps `radius` pixels of the picture's
// width apart; opaque. The default direction (1, 1) blurs along the diagonal.
class BlurShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit BlurShader(double radius = 2, double dirx = 1, double diry = 1);
    void setRadius(double x);
    void setDirectionX(double x);
    void setDirectionY(double x);
};

} // namespace zorvane::graphics::shaders
