#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Adds a glow: the square of a weighted sum over a 6 x 6 window of neighbours (offsets
// in texture units, one step further to the negative side), times a multiplier chosen by
// the pixel's red, to the pixel, alpha included. sampleX and sampleY keep their places
// among the arguments but the program has no use for them.
class BloomShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit BloomShader(double currPixelWeight = 0.25, double neighborPixelWeight = 0.004, double sampleX = 4,
                         double sampleY = 3, double lowThreshold = 0.4, double mediumThreshold = 0.6,
                         double lowMultiplier = 0.012, double mediumMultiplier = 0.009, double highMultiplier = 0.0075);
};

} // namespace zorvane::graphics::shaders
