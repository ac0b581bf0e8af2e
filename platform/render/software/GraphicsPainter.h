#pragma once

#include "platform/display/Graphics.h"
#include "platform/render/GraphicsRaster.h"

#include <cairo.h>

#include <optional>

namespace platform::render::software {

// Replays a drawing on a cairo context in the context's current user space. Fills use the
// even-odd rule; lines are stroked after the fill they were drawn with.
void paintGraphics(cairo_t* cr, const display::Graphics& graphics);

// The drawing rasterised at (scaleX, scaleY) device pixels per unit; nothing when it covers
// nothing. Rasters larger than an image may be are drawn at a reduced scale.
std::optional<GraphicsRaster> rasterizeGraphics(const display::Graphics& graphics, double scaleX, double scaleY);

} // namespace platform::render::software
