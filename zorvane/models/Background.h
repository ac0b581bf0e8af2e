#pragma once

#include "platform/display/Graphics.h"

#include <cstdint>

namespace zorvane::models {

// The shared operations of the scene's background kinds. The engine draws the scene's colour
// or gradient background with `draw` on its colour layer; image backgrounds are shown by the
// background layers and draw nothing here.
class Background {
public:
    virtual ~Background() = default;
    virtual void update() {}
    // Fills (0, 0, width, height) of `graphics`, scaled pixels; the two integers are unused.
    virtual void draw(platform::display::Graphics& /*graphics*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                      int32_t /*height*/)
    {
    }
};

} // namespace zorvane::models
