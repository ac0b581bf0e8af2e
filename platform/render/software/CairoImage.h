#pragma once

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"

#include <cairo.h>

#include <memory>

namespace platform::render::software {

inline cairo_matrix_t toCairo(const geom::Matrix& m)
{
    cairo_matrix_t out;
    cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return out;
}

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

CairoSurface makeSurface(int width, int height);
// A premultiplied copy of the image, with `transform` applied to each straight pixel first.
CairoSurface surfaceFromImage(const image::PixelImage& image, const geom::ColorTransform& transform = {});
// The surface's pixels as a straight-alpha image.
image::PixelImagePtr imageFromSurface(cairo_surface_t* surface);
// Writes the surface's pixels into an image of the same size, straight.
void copySurfaceToImage(cairo_surface_t* surface, image::PixelImage& target);

} // namespace platform::render::software
