#pragma once

#include <cstdint>

namespace zorvane::graphics::fonts {

// One glyph: where its image sits relative to the pen and how far the pen moves (pixels of the
// page image).
struct FontSymbol {
    int32_t tileID = -1; // index of its rectangle in the font's sheet; -1: no image
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
};

} // namespace zorvane::graphics::fonts
