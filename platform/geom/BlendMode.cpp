/*
 * Blends one premultiplied pixel with another. blendPixel() picks the result's alpha by mode, runs
 * channel() once each for red, green and blue, and then limits the colours to that alpha. A mode
 * with no case in either switch is laid source over destination.
 */
#include "platform/geom/BlendMode.h"

#include <algorithm>

namespace platform::geom {

std::optional<BlendMode> blendModeFromCode(int code)
{
    if (code < 0 || code > 14)
        return std::nullopt;
    // The cast relies on the enumerators filling 0..14 without gaps.
    return static_cast<BlendMode>(code);
}

namespace {

// Covers the overlap of both pixels, where s chooses between multiply and screen. With both alphas
// 1 and d = 0.5, s = 0.25 gives 0.25 and s = 0.75 gives 0.75.
float hardLight(float s, float sa, float d, float da)
{
    if (2.0f * s <= sa)
        return 2.0f * s * d;
    return sa * da - 2.0f * (da - d) * (sa - s);
}

// One colour channel of a separable mode, premultiplied.
float channel(BlendMode mode, float s, float sa, float d, float da)
{
    // The share of each colour where the other pixel does not cover; modes that compute just the
    // overlap add it.
    float outside = s * (1.0f - da) + d * (1.0f - sa);
    switch (mode) {
    case BlendMode::Add: return std::min(1.0f, s + d);
    case BlendMode::Subtract: return std::max(0.0f, d - s);
    case BlendMode::Multiply: return s * d + outside;
    case BlendMode::Screen: return s + d - s * d;
    case BlendMode::Lighten: return std::max(s * da, d * sa) + outside;
    case BlendMode::Darken: return std::min(s * da, d * sa) + outside;
    case BlendMode::Difference: return s + d - 2.0f * std::min(s * da, d * sa);
    case BlendMode::Hardlight: return hardLight(s, sa, d, da) + outside;
    // Overlay is hard light with the roles swapped, so the destination chooses the branch.
    case BlendMode::Overlay: return hardLight(d, da, s, sa) + outside;
    case BlendMode::Invert: return d * (1.0f - sa) + (da - d) * sa;
    case BlendMode::Alpha: return d * sa;
    case BlendMode::Erase: return d * (1.0f - sa);
    default: return s + d * (1.0f - sa);
    }
}

} // namespace

Rgba blendPixel(BlendMode mode, Rgba src, Rgba dst)
{
    float a;
    switch (mode) {
    case BlendMode::Add: a = std::min(1.0f, src.a + dst.a); break;
    case BlendMode::Invert: a = dst.a; break;
    case BlendMode::Alpha: a = dst.a * src.a; break;
    case BlendMode::Erase: a = dst.a * (1.0f - src.a); break;
    default: a = src.a + dst.a * (1.0f - src.a); break;
    }
    Rgba out{channel(mode, src.r, src.a, dst.r, dst.a), channel(mode, src.g, src.a, dst.g, dst.a),
             channel(mode, src.b, src.a, dst.b, dst.a), a};
    // Premultiplied colour never exceeds its alpha.
    out.r = std::clamp(out.r, 0.0f, a);
    out.g = std::clamp(out.g, 0.0f, a);
    out.b = std::clamp(out.b, 0.0f, a);
    return out;
}

} // namespace platform::geom
