/*
 * Splits and packs 32-bit pixels, rounds computed channels to bytes and converts between straight
 * and premultiplied colour. packArgb() does not mask its arguments, so each must already be in
 * 0..255, as clampChannel() and both converters ensure.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace platform::geom {

// Helpers for 32-bit 0xAARRGGBB pixels.
constexpr uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
constexpr uint32_t redOf(uint32_t argb) { return (argb >> 16) & 0xFFu; }
constexpr uint32_t greenOf(uint32_t argb) { return (argb >> 8) & 0xFFu; }
constexpr uint32_t blueOf(uint32_t argb) { return argb & 0xFFu; }
constexpr uint32_t packArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Rounds to the nearest channel value in 0..255; NaN gives 0.
inline uint32_t clampChannel(double v)
{
    // Negated because NaN fails every ordered comparison and so lands here.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<uint32_t>(std::lround(v));
}

// Straight to premultiplied and back, rounding to nearest.
constexpr uint32_t premultiply(uint32_t argb)
{
    uint32_t a = alphaOf(argb);
    // Adding 127 rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128.
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return packArgb(a, mul(redOf(argb)), mul(greenOf(argb)), mul(blueOf(argb)));
}

constexpr uint32_t unpremultiply(uint32_t argb)
{
    uint32_t a = alphaOf(argb);
    // Avoids dividing by zero below.
    if (a == 0)
        return 0;
    auto div = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        // A colour above its alpha would overflow the byte: 200 at alpha 100 gives 510.
        return v > 255 ? 255u : v;
    };
    return packArgb(a, div(redOf(argb)), div(greenOf(argb)), div(blueOf(argb)));
}

} // namespace platform::geom
