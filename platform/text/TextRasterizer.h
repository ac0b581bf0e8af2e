#pragma once

#include "platform/image/PixelImage.h"
#include "platform/text/TextFormat.h"

#include <vector>

namespace platform::text {

// The box text is laid out in, in pixels. Text starts 2 pixels in from the left and top edges.
struct TextBox {
    int width = 100;
    int height = 100;
    bool wordWrap = false;
    bool multiline = false;
};

// Format values used where neither the runs nor their base set one.
inline const TextFormat DEFAULT_TEXT_FORMAT{.font = "_sans", .size = 12.0, .color = 0x000000u, .bold = false, .leading = 0.0};

// Shapes and rasterises the runs into a transparent image the size of the box; text beyond
// the box is cut off. Null for a box with no area.
image::PixelImagePtr rasterizeText(const std::vector<TextRun>& runs, const TextBox& box);

} // namespace platform::text
