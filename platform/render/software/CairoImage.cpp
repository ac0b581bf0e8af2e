/*
 * Converts between images with straight alpha and Cairo surfaces, whose ARGB32 pixels are
 * premultiplied native-endian words. Pixels are accessed directly in the surface's memory, so a
 * flush comes before the access and a dirty mark after writing.
 */
#include "platform/render/software/CairoImage.h"

#include "platform/geom/Pixel.h"

#include <cassert>

namespace platform::render::software {

CairoSurface makeSurface(int width, int height)
{
    return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CairoSurface surfaceFromImage(const image::PixelImage& image, const geom::ColorTransform& transform)
{
    CairoSurface surface = makeSurface(image.width(), image.height());
    cairo_surface_flush(surface.get());
    auto* bytes = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    auto pixels = image.pixels();
    bool plain = transform.isIdentity();
    for (int y = 0; y < image.height(); ++y) {
        // The stride is in bytes and may exceed four times the width, so rows are found by bytes,
        // not by pixel count.
        auto* row = reinterpret_cast<uint32_t*>(bytes + size_t(y) * size_t(stride));
        for (int x = 0; x < image.width(); ++x) {
            uint32_t argb = pixels[size_t(y) * size_t(image.width()) + size_t(x)];
            // The transform works on straight colour, so it has to run before premultiplying.
            row[x] = geom::premultiply(plain ? argb : transform.apply(argb));
        }
    }
    // Tells Cairo that its memory changed behind its back; otherwise it could go on using cached
    // contents.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void copySurfaceToImage(cairo_surface_t* surface, image::PixelImage& target)
{
    cairo_surface_flush(surface);
    // The surface must also have at least as many rows as `target`, whose height drives the loop.
    assert(cairo_image_surface_get_width(surface) == target.width());
    const auto* bytes = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto pixels = target.mutablePixels();
    for (int y = 0; y < target.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * size_t(stride));
        for (int x = 0; x < target.width(); ++x) {
            uint32_t argb = geom::unpremultiply(row[x]);
            // For example 0x80800000 becomes 0x80FF0000, and an opaque target stores 0xFFFF0000.
            pixels[size_t(y) * size_t(target.width()) + size_t(x)] = target.transparent() ? argb : argb | 0xFF000000u;
        }
    }
    target.touch();
}

image::PixelImagePtr imageFromSurface(cairo_surface_t* surface)
{
    // Created transparent, so the copy keeps the surface's alpha. Null is returned when the image
    // cannot be created.
    auto image = image::PixelImage::create(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), true, 0);
    if (image)
        copySurfaceToImage(surface, *image);
    return image;
}

} // namespace platform::render::software
