#pragma once

#include "zorvane/graphics/shaders/BasicShader.h"

namespace zorvane::graphics::shaders {

// Animated film grain: gradient noise over coordinates turned with the pass's time, weaker in
// the bright parts of the picture; opaque. Coloured grain (colored exactly 1) mixes two more
// noise layers into green and blue by coloramount; otherwise the grain is grey.
class GrainShader : public BasicShader {
public:
    static const std::string FRAGMENT;

    explicit GrainShader(double grainamount = 0.05, bool colored = false, double coloramount = 0.6,
                         double grainsize = 1.6, double lumamount = 1);
    void enableColor();
    void disableColor();
    void setGrainAmount(double x);
    void setColorAmount(double x);
    void setGrainSize(double x);
    void setLuminance(double x);
};

} // namespace zorvane::graphics::shaders
