#pragma once

#include "platform/geom/Rectangle.h"

#include <cstddef>

namespace platform::render::gles2 {

// What one frame asked of the GPU, counted from the GL calls the renderer issued, in device
// pixels (a pixel counts once whatever the multisampling). Cheap enough to keep counting: a
// few operations per triangle, none per pixel.
struct FrameStatistics {
    double shadedPixels = 0.0;  // covered by draws, within the scissor box
    double clearedPixels = 0.0;
    double copiedPixels = 0.0;  // of what was drawn, copied for a blend mode
    int frameCopies = 0;        // copies (read-backs) of what was drawn
    int draws = 0;              // draw calls
};

// The area within `box` of the triangles whose corners are the first two floats of every
// `stride` floats of `vertices`, three corners a triangle.
double coveredArea(const float* vertices, size_t vertexCount, size_t stride, const geom::Rectangle& box);

} // namespace platform::render::gles2
