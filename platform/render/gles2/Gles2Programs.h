#pragma once

#include "platform/geom/BlendMode.h"

#include <string>

namespace platform::render::gles2 {

// Draws textured quads given in device pixels. The texture holds premultiplied colour; the
// colour transform (multipliers and offsets / 255, per vertex) applies to the straight colour,
// and the result is premultiplied again for ONE, ONE_MINUS_SRC_ALPHA blending.
extern const char* const IMAGE_VERTEX_PROGRAM;
extern const char* const IMAGE_FRAGMENT_PROGRAM;

// The same quads for colour transforms without offsets whose multipliers lie in 0..1 (plain
// and faded images, tiles): on premultiplied colour the transform is one multiplication by
// (rgb x a, a), so the per-pixel work is a texture read times the vertex colour.
extern const char* const PLAIN_VERTEX_PROGRAM;
extern const char* const PLAIN_FRAGMENT_PROGRAM;

// Lays a group layer over a copy of what lies below it: up to MAX_FILTERS colour matrices
// on the layer (when `filtered`), then the blend mode's formula, written with blending off.
// One program per mode, so each runs only its own formula. The formulas are those of
// geom::blendPixel; keep the two in step. The vertex program takes positions in GL's window
// pixels (rows from the bottom), so a composite covers only the area it is given.
extern const char* const COMPOSITE_VERTEX_PROGRAM;
std::string compositeFragmentProgram(geom::BlendMode mode, bool filtered);

inline constexpr int MAX_FILTERS = 4;

} // namespace platform::render::gles2
