/*
 * Turns a recorded drawing into cairo calls. Path commands add to the context's current path, and
 * a change of fill, or of line style while no fill is set, first paints what has gathered, so the
 * order of commands decides which shapes share a fill. Painter holds the fill and line in effect
 * between commands, and paintGraphics runs it over the whole list and paints what is left at the
 * end. rasterizeGraphics does this on a surface of its own and returns the image with its
 * placement.
 */
#include "platform/render/software/GraphicsPainter.h"

#include "platform/render/software/CairoImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::render::software {

using display::Graphics;

namespace {

// Gradient fills run along x over this square before their matrix applies.
constexpr double GRADIENT_HALF = 819.2;

// Pattern matrices map user space into pattern space: the fill's matrix inverted.
void setPatternMatrix(cairo_pattern_t* pattern, const geom::Matrix& fillMatrix)
{
    // Scaled by 2, a fill shows its own x = 5 at user x = 10, so the pattern needs x halved. A
    // matrix without an inverse gives way to the identity, because cairo puts a pattern with a
    // singular matrix into an error state.
    geom::Matrix inverse = fillMatrix;
    if (!inverse.invert())
        inverse = geom::Matrix{};
    cairo_matrix_t m = toCairo(inverse);
    cairo_pattern_set_matrix(pattern, &m);
}

void setRgb(cairo_t* cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

struct FillSource {
    CairoPattern pattern;
    CairoSurface surface; // the bitmap a bitmap fill's pattern reads
};

// A bitmap that is absent or can't be read gives a source with no pattern; flush() then skips the
// fill but still strokes the line.
FillSource makeSource(const Graphics::Fill& fill)
{
    FillSource source;
    if (auto* solid = std::get_if<Graphics::SolidFill>(&fill)) {
        uint32_t c = solid->color;
        source.pattern.reset(cairo_pattern_create_rgba(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                                       (c & 0xFF) / 255.0, solid->alpha));
    } else if (auto* bitmap = std::get_if<Graphics::BitmapFill>(&fill)) {
        if (!bitmap->image || !bitmap->image->readable())
            return source;
        source.surface = surfaceFromImage(*bitmap->image);
        source.pattern.reset(cairo_pattern_create_for_surface(source.surface.get()));
        cairo_pattern_set_extend(source.pattern.get(), bitmap->repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(source.pattern.get(), bitmap->smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        setPatternMatrix(source.pattern.get(), bitmap->matrix);
    } else if (auto* gradient = std::get_if<Graphics::LinearGradientFill>(&fill)) {
        source.pattern.reset(cairo_pattern_create_linear(-GRADIENT_HALF, 0.0, GRADIENT_HALF, 0.0));
        // ratios and alphas are read by the index of colors, so both must be at least as long. A
        // ratio of 0 sits at x = -819.2 and 255 at 819.2; 51 is offset 0.2, which is x = -491.52.
        for (size_t i = 0; i < gradient->colors.size(); ++i) {
            uint32_t c = gradient->colors[i];
            cairo_pattern_add_color_stop_rgba(source.pattern.get(), gradient->ratios[i] / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                              ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, gradient->alphas[i]);
        }
        cairo_pattern_set_extend(source.pattern.get(), CAIRO_EXTEND_PAD);
        setPatternMatrix(source.pattern.get(), gradient->matrix);
    }
    return source;
}

void roundRect(cairo_t* cr, const Graphics::RoundRect& r)
{
    // Each radius is half the ellipse's side, held to half the rectangle's so that two corners
    // meet at most in the middle: an ellipse 40 wide on a rectangle 30 wide gives 15, not 20.
    double rx = std::clamp(r.ellipseWidth / 2.0, 0.0, std::abs(r.width) / 2.0);
    double ry = std::clamp(r.ellipseHeight / 2.0, 0.0, std::abs(r.height) / 2.0);
    if (rx <= 0.0 || ry <= 0.0) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        return;
    }
    constexpr double QUARTER = std::numbers::pi / 2.0;
    // Adds a quarter of a unit circle stretched to rx by ry. Points are transformed as they join
    // the path, and the path is no part of the saved state, so the restore undoes the scale but
    // keeps the arc. cairo_arc also draws a line from the last point to the arc's start, which
    // makes the straight sides.
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0.0, 0.0, 1.0, from, from + QUARTER);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r.x + r.width - rx, r.y + ry, -QUARTER);
    corner(r.x + r.width - rx, r.y + r.height - ry, 0.0);
    corner(r.x + rx, r.y + r.height - ry, QUARTER);
    corner(r.x + rx, r.y + ry, 2 * QUARTER);
    cairo_close_path(cr);
}

// Paints the path built so far with the fill and line in effect, then starts a new one.
class Painter {
public:
    explicit Painter(cairo_t* cr) : cr(cr) {}

    void flush()
    {
        // Both paint calls preserve the path, so the stroke follows the same outline that was
        // filled and covers its edge.
        if (fill && fill->pattern) {
            cairo_set_source(cr, fill->pattern.get());
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(cr);
        }
        if (line && line->thickness > 0.0) {
            setRgb(cr, line->color, line->alpha);
            cairo_set_line_width(cr, line->thickness);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }

    void run(const Graphics::Command& command)
    {
        std::visit([this](const auto& c) { apply(c); }, command);
    }

private:
    void apply(const Graphics::BeginFill& c)
    {
        flush();
        fill = makeSource(c.fill);
    }
    void apply(const Graphics::EndFill&)
    {
        flush();
        fill.reset();
    }
    void apply(const Graphics::SetLineStyle& c)
    {
        // Lines already drawn keep the style they were drawn with.
        if (!fill)
            flush();
        line = c.style;
    }
    void apply(const Graphics::MoveTo& c) { cairo_move_to(cr, c.x, c.y); }
    void apply(const Graphics::LineTo& c)
    {
        if (!cairo_has_current_point(cr))
            cairo_move_to(cr, 0.0, 0.0);
        cairo_line_to(cr, c.x, c.y);
    }
    void apply(const Graphics::Rect& c) { cairo_rectangle(cr, c.x, c.y, c.width, c.height); }
    void apply(const Graphics::RoundRect& c) { roundRect(cr, c); }
    void apply(const Graphics::Circle& c)
    {
        // Without a new sub-path, cairo would draw a line from the current point to the start of
        // the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, std::abs(c.radius), 0.0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    }

    cairo_t* cr;
    std::optional<FillSource> fill;
    std::optional<Graphics::LineStyle> line;
};

} // namespace

void paintGraphics(cairo_t* cr, const display::Graphics& graphics)
{
    cairo_save(cr);
    // cairo_save does not cover the path, so one the caller left behind has to be dropped here or
    // the first flush would paint it.
    cairo_new_path(cr);
    Painter painter(cr);
    for (const auto& command : graphics.commands())
        painter.run(command);
    painter.flush();
    cairo_restore(cr);
}

std::optional<GraphicsRaster> rasterizeGraphics(const display::Graphics& graphics, double scaleX, double scaleY)
{
    auto bounds = graphics.bounds();
    if (!bounds || bounds->isEmpty())
        return std::nullopt;
    // Keep the raster within what an image may hold by lowering its resolution.
    double limit = image::PixelImage::MAX_SIDE / 2.0;
    scaleX = std::min(scaleX, limit / std::max(bounds->width, 1.0));
    scaleY = std::min(scaleY, limit / std::max(bounds->height, 1.0));
    // Edges move outward to whole pixels: x from 1.3 to 4.6 at scale 2 is 2.6 to 9.2, so left is 2
    // and the width is 10 - 2 = 8.
    double left = std::floor(bounds->x * scaleX);
    double top = std::floor(bounds->y * scaleY);
    int width = std::max(1, int(std::ceil(bounds->right() * scaleX) - left));
    int height = std::max(1, int(std::ceil(bounds->bottom() * scaleY) - top));
    CairoSurface surface = makeSurface(width, height);
    CairoContext cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), -left, -top);
    cairo_scale(cr.get(), scaleX, scaleY);
    paintGraphics(cr.get(), graphics);
    cr.reset();
    GraphicsRaster raster;
    raster.image = imageFromSurface(surface.get());
    if (!raster.image)
        return std::nullopt;
    raster.placement = geom::Matrix::translation(left, top);
    raster.placement.scale(1.0 / scaleX, 1.0 / scaleY);
    return raster;
}

} // namespace platform::render::software
