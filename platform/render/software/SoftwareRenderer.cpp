/*
 * Draws a display tree with cairo as the frame walker calls back: images go to the top layer,
 * groups push a surface of their own and are blended into the one below when they end, and clips
 * stack up alongside. render() draws into a frame kept between calls, which capture() reads, while
 * drawOnto() puts another surface in the frame's place for one walk. Both clear the layers and
 * clips first, then push the bottom layer. Clip and group calls must nest, since each context's
 * saves and restores have to pair up.
 */
#include "platform/render/software/SoftwareRenderer.h"

#include "platform/geom/Pixel.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::render::software {

namespace {

geom::Rgba toRgba(uint32_t premultiplied)
{
    return {geom::redOf(premultiplied) / 255.0f, geom::greenOf(premultiplied) / 255.0f,
            geom::blueOf(premultiplied) / 255.0f, geom::alphaOf(premultiplied) / 255.0f};
}

uint32_t fromRgba(const geom::Rgba& c)
{
    return geom::packArgb(geom::clampChannel(c.a * 255.0), geom::clampChannel(c.r * 255.0),
                          geom::clampChannel(c.g * 255.0), geom::clampChannel(c.b * 255.0));
}

uint32_t* rowOf(cairo_surface_t* surface, int y)
{
    // The stride is in bytes and may exceed four times the width, so the offset is added before
    // the cast to pixels.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) + size_t(y) * size_t(cairo_image_surface_get_stride(surface)));
}

// Whether `matrix` squeezes everything onto a line or a point (a scale of zero), or is not a
// number: what it places has no area to show. Cairo refuses such a matrix and, once refused,
// its context draws nothing more, so these never reach it.
bool flattens(const geom::Matrix& matrix)
{
    geom::Matrix inverse = matrix;
    return !inverse.invert();
}

// Narrows the clip of `cr` to `rect` seen through `matrix`.
void clipTo(cairo_t* cr, const geom::Rectangle& rect, const geom::Matrix& matrix)
{
    if (flattens(matrix)) {
        cairo_rectangle(cr, 0.0, 0.0, 0.0, 0.0); // flattened, the rectangle covers nothing
    } else {
        cairo_matrix_t m = toCairo(matrix);
        cairo_save(cr);
        cairo_transform(cr, &m);
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        // The rectangle's points are already in device space, so the path outlives the restore.
        // Clipping comes after it because a restore would also undo the clip.
        cairo_restore(cr);
    }
    cairo_clip(cr);
}

} // namespace

void compositeLayer(cairo_surface_t* layer, cairo_surface_t* target, geom::BlendMode mode,
                    const std::vector<geom::ColorMatrixFilter>& filters)
{
    // A surface that could not be made holds no pixels; of two that differ in size, only the
    // area both cover has pixels on both sides.
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS)
        return;
    // Pixels are read and written directly from here on: the flush finishes cairo's pending
    // drawing, and mark_dirty at the end tells cairo that the target changed.
    cairo_surface_flush(layer);
    cairo_surface_flush(target);
    int width = std::min(cairo_image_surface_get_width(layer), cairo_image_surface_get_width(target));
    int height = std::min(cairo_image_surface_get_height(layer), cairo_image_surface_get_height(target));
    for (int y = 0; y < height; ++y) {
        uint32_t* src = rowOf(layer, y);
        uint32_t* dst = rowOf(target, y);
        for (int x = 0; x < width; ++x) {
            uint32_t s = src[x];
            // Filters work on straight colour, so the pixel is converted there and back:
            // 0x80800000, half-covered red, becomes 0x80FF0000. This comes before the test for a
            // clear pixel because a filter can make a clear one visible.
            if (!filters.empty()) {
                uint32_t straight = geom::unpremultiply(s);
                for (const auto& filter : filters)
                    straight = filter.apply(straight);
                s = geom::premultiply(straight);
            }
            if (s == 0 && mode != geom::BlendMode::Alpha)
                continue; // a clear source leaves the target in every other mode
            dst[x] = fromRgba(geom::blendPixel(mode, toRgba(s), toRgba(dst[x])));
        }
    }
    cairo_surface_mark_dirty(target);
}

bool SoftwareRenderer::supports(Feature feature) const
{
    return feature == Feature::RotatedClipping;
}

void SoftwareRenderer::render(const display::DisplayObject& root, const FrameSetup& setup)
{
    // A frame of no pixels (a window shrunk to nothing) is drawn one pixel wide or high, and
    // its groups with it.
    const int width = std::max(setup.width, 1), height = std::max(setup.height, 1);
    if (!frame || frameWidth != width || frameHeight != height) {
        frame = makeSurface(width, height);
        frameWidth = width;
        frameHeight = height;
    }
    {
        CairoContext cr(cairo_create(frame.get()));
        uint32_t bg = setup.background;
        // SOURCE replaces the old pixels, alpha included; the default operator would let the last
        // frame show through a translucent background.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr.get(), geom::redOf(bg) / 255.0, geom::greenOf(bg) / 255.0, geom::blueOf(bg) / 255.0,
                              geom::alphaOf(bg) / 255.0);
        cairo_paint(cr.get());
    }
    drawingFrame = true;
    drawTree(root, setup.transform, {});
    drawingFrame = false;
}

void SoftwareRenderer::drawOnto(cairo_surface_t* target, const display::DisplayObject& root, const geom::Matrix& transform,
                                const geom::ColorTransform& colorTransform, geom::BlendMode mode,
                                const std::optional<geom::Rectangle>& clip)
{
    // Borrow the frame slot for the target; the last rendered frame stays capturable.
    CairoSurface saved = std::move(frame);
    int savedWidth = frameWidth, savedHeight = frameHeight;
    // The extra reference makes the frame an owner like any other, so the caller's surface
    // survives when the old frame is moved back.
    frame.reset(cairo_surface_reference(target));
    frameWidth = cairo_image_surface_get_width(target);
    frameHeight = cairo_image_surface_get_height(target);
    layers.clear();
    clips.clear();
    // pushLayer() applies the clips already in the list, so this one has to be there first. It is
    // in device pixels, hence the identity matrix.
    if (clip)
        clips.push_back({*clip, geom::Matrix{}});
    pushLayer(CairoSurface(cairo_surface_reference(frame.get())));
    // Modes other than Normal need the finished tree as one picture: it is drawn on a group of its
    // own and blended once, so objects that overlap inside it do not blend with the target one by
    // one.
    bool group = mode != geom::BlendMode::Normal;
    if (group)
        beginGroup();
    walk(root, transform, colorTransform);
    if (group)
        endGroup(mode, {});
    layers.clear();
    clips.clear();
    cairo_surface_flush(frame.get());
    frame = std::move(saved);
    frameWidth = savedWidth;
    frameHeight = savedHeight;
    endFrame();
}

void SoftwareRenderer::drawTree(const display::DisplayObject& root, const geom::Matrix& transform,
                                const geom::ColorTransform& colorTransform)
{
    layers.clear();
    clips.clear();
    pushLayer(CairoSurface(cairo_surface_reference(frame.get())));
    walk(root, transform, colorTransform);
    layers.clear();
    cairo_surface_flush(frame.get());
    // The cache refers to images weakly and does not keep them alive, so the surfaces of images
    // that are gone are dropped here.
    std::erase_if(surfaces, [](const auto& item) { return item.first.expired(); });
    endFrame();
}

image::PixelImagePtr SoftwareRenderer::capture()
{
    if (!frame)
        return nullptr;
    return imageFromSurface(frame.get());
}

cairo_surface_t* SoftwareRenderer::surfaceFor(const image::PixelImagePtr& image)
{
    // The version tells whether the pixels changed since the copy was made. The pointer returned
    // belongs to the cache and is good until the entry is rebuilt or erased.
    CachedSurface& cached = surfaces[image];
    if (!cached.surface || cached.version != image->version()) {
        cached.surface = surfaceFromImage(*image);
        cached.version = image->version();
    }
    return cached.surface.get();
}

void SoftwareRenderer::drawImage(const ImageDraw& draw)
{
    geom::Rectangle source = draw.source.intersection(draw.image->rect());
    source = {std::floor(source.x), std::floor(source.y), std::floor(source.width), std::floor(source.height)};
    if (source.isEmpty() || flattens(draw.matrix) ||
        (draw.colorTransform.alphaMultiplier <= 0.0 && draw.colorTransform.alphaOffset <= 0.0))
        return;
    cairo_t* cr = layers.back().cr.get();
    // A colour transform beyond alpha needs its own copy of the pixels; alpha alone is painted.
    CairoSurface transformed;
    cairo_surface_t* surface = nullptr;
    double alpha = 1.0;
    if (draw.colorTransform.isAlphaOnly()) {
        surface = surfaceFor(draw.image);
        alpha = std::min(1.0, draw.colorTransform.alphaMultiplier);
    } else {
        transformed = surfaceFromImage(*draw.image, draw.colorTransform);
        surface = transformed.get();
    }
    // A surface of just this part makes PAD repeat the part's own edge pixels, so smoothing does
    // not pull in neighbours from the rest of the image.
    CairoSurface part(cairo_surface_create_for_rectangle(surface, source.x, source.y, source.width, source.height));
    cairo_save(cr);
    cairo_matrix_t m = toCairo(draw.matrix);
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, part.get(), 0.0, 0.0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, draw.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0.0, 0.0, source.width, source.height);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void SoftwareRenderer::pushLayer(CairoSurface surface)
{
    Layer layer{std::move(surface), nullptr};
    layer.cr.reset(cairo_create(layer.surface.get()));
    // A new context starts unclipped and takes over the clips in force. They are applied without a
    // save, so only clips pushed after this point can be popped from this layer.
    applyClips(layer.cr.get());
    layers.push_back(std::move(layer));
}

void SoftwareRenderer::beginGroup()
{
    pushLayer(makeSurface(frameWidth, frameHeight));
}

void SoftwareRenderer::endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters)
{
    // The bottom layer is not a group and has nothing below it to be laid onto.
    assert(layers.size() > 1);
    Layer layer = std::move(layers.back());
    layers.pop_back();
    layer.cr.reset();
    compositeLayer(layer.surface.get(), layers.back().surface.get(), mode, filters);
}

void SoftwareRenderer::applyClips(cairo_t* cr) const
{
    for (const auto& [rect, matrix] : clips)
        clipTo(cr, rect, matrix);
}

void SoftwareRenderer::pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix)
{
    clips.push_back({rect, matrix});
    cairo_t* cr = layers.back().cr.get();
    // Paired with the restore in popClip(), which brings back the wider clip. A clip pushed inside
    // a group must be popped before endGroup(), or the restore would reach the layer below.
    cairo_save(cr);
    clipTo(cr, rect, matrix);
}

void SoftwareRenderer::drawCustom(const display::DisplayObject&, const geom::Matrix&)
{
    // Drawing into an image (a scene snapshot) leaves them out silently: it never shows them.
    if (!drawingFrame || toldGlNeeded)
        return;
    toldGlNeeded = true;
    zorvane::lang::trace(
        "Full-screen shaders need the GL renderer: the software renderer draws the picture without them.");
}

void SoftwareRenderer::popClip()
{
    clips.pop_back();
    cairo_restore(layers.back().cr.get());
}

} // namespace platform::render::software
