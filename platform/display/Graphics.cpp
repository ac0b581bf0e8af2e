/*
 * Records drawing calls as a list of commands, bringing alphas and gradient ratios into range on
 * the way in, and estimates the covered area by walking that list. Changes to the list also raise
 * the change counter, which renderer caches rely on, so new code that edits the list must raise it
 * too.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

Graphics::Graphics() : token(std::make_shared<const int>(0)) {}

void Graphics::add(Command command)
{
    list.push_back(std::move(command));
    ++changes;
}

void Graphics::clear()
{
    list.clear();
    // The counter goes on rather than back to zero, so a redrawn picture is not taken for an
    // earlier one. Fill and line style are commands too and vanish with the list.
    ++changes;
}

void Graphics::beginFill(uint32_t color, double alpha)
{
    add(BeginFill{SolidFill{color & 0xFFFFFFu, std::clamp(alpha, 0.0, 1.0)}});
}

void Graphics::beginBitmapFill(image::PixelImagePtr image, const geom::Matrix& matrix, bool repeat, bool smooth)
{
    add(BeginFill{BitmapFill{std::move(image), matrix, repeat, smooth}});
}

void Graphics::beginGradientFill(std::vector<uint32_t> colors, std::vector<double> alphas, std::vector<int> ratios,
                                 const geom::Matrix& matrix)
{
    // Three colours with two alphas and three ratios give two stops; an empty list gives none.
    size_t count = std::min({colors.size(), alphas.size(), ratios.size()});
    colors.resize(count);
    alphas.resize(count);
    ratios.resize(count);
    for (size_t i = 0; i < count; ++i) {
        alphas[i] = std::clamp(alphas[i], 0.0, 1.0);
        ratios[i] = std::clamp(ratios[i], 0, 255);
    }
    add(BeginFill{LinearGradientFill{std::move(colors), std::move(alphas), std::move(ratios), matrix}});
}

void Graphics::lineStyle(std::optional<double> thickness, uint32_t color, double alpha)
{
    // Negated so that NaN, which fails the comparison, turns lines off like a negative thickness.
    if (!thickness || !(*thickness >= 0.0))
        add(SetLineStyle{});
    else
        add(SetLineStyle{LineStyle{*thickness, color & 0xFFFFFFu, std::clamp(alpha, 0.0, 1.0)}});
}

void Graphics::moveTo(double x, double y) { add(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { add(LineTo{x, y}); }
void Graphics::drawRect(double x, double y, double width, double height) { add(Rect{x, y, width, height}); }

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             std::optional<double> ellipseHeight)
{
    add(RoundRect{x, y, width, height, ellipseWidth, ellipseHeight.value_or(ellipseWidth)});
}

void Graphics::drawCircle(double x, double y, double radius) { add(Circle{x, y, radius}); }
void Graphics::endFill() { add(EndFill{}); }

std::optional<geom::Rectangle> Graphics::bounds() const
{
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    // The widest line seen pads the whole area, even for shapes drawn before it or with lines off.
    // A 10 by 10 rectangle at 0, 0 with thickness 4 gets a pad of 3 and gives -3, -3, 16, 16.
    double pad = 0.0;
    auto cover = [&](double x0, double y0, double x1, double y1) {
        // Corners may come in either order, so a negative width works: x 10 with width -4 covers 6
        // to 10.
        l = std::min({l, x0, x1});
        t = std::min({t, y0, y1});
        r = std::max({r, x0, x1});
        b = std::max({b, y0, y1});
    };
    double penX = 0.0, penY = 0.0;
    for (const Command& command : list) {
        if (auto* s = std::get_if<SetLineStyle>(&command)) {
            if (s->style)
                pad = std::max(pad, s->style->thickness / 2.0 + 1.0);
        } else if (auto* m = std::get_if<MoveTo>(&command)) {
            penX = m->x;
            penY = m->y;
        } else if (auto* l2 = std::get_if<LineTo>(&command)) {
            cover(penX, penY, l2->x, l2->y);
            penX = l2->x;
            penY = l2->y;
        } else if (auto* rc = std::get_if<Rect>(&command)) {
            cover(rc->x, rc->y, rc->x + rc->width, rc->y + rc->height);
        } else if (auto* rr = std::get_if<RoundRect>(&command)) {
            cover(rr->x, rr->y, rr->x + rr->width, rr->y + rr->height);
        } else if (auto* c = std::get_if<Circle>(&command)) {
            cover(c->x - c->radius, c->y - c->radius, c->x + c->radius, c->y + c->radius);
        }
    }
    // With nothing covered, r is still below l. A single point passes, since r equals l.
    if (!(r >= l && b >= t) || !std::isfinite(r - l) || !std::isfinite(b - t))
        return std::nullopt;
    return geom::Rectangle{l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

} // namespace platform::display
