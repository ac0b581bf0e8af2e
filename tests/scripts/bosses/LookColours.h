#pragma once

// Colours of the sample's looks as a painter reads them, for the tests that tell a boss's forms
// apart.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lookcolours {

// A colour's hue in degrees and its saturation (0 for a grey).
struct Hue {
    double degrees, saturation;
};

inline Hue hueOf(uint32_t argb)
{
    const double r = (argb >> 16 & 0xFF) / 255.0, g = (argb >> 8 & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
    if (span == 0) return {0, 0};
    double h = high == r ? std::fmod((g - b) / span, 6.0) : high == g ? (b - r) / span + 2 : (r - g) / span + 4;
    return {h < 0 ? h * 60 + 360 : h * 60, span / high};
}

// How far apart two hues lie around the wheel, in degrees.
inline double hueApart(double a, double b)
{
    const double d = std::abs(a - b);
    return std::min(d, 360 - d);
}

// How far apart two colours lie, as red, green and blue from 0 to 255: how clearly one shape
// stands out from another laid over it.
inline double colourApart(uint32_t a, uint32_t b)
{
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        const double d = double(a >> shift & 0xFF) - double(b >> shift & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// A colour's lightness, 0 to 255, as the eye weighs red, green and blue: what keeps light letters
// and their dark rim apart whatever their hue.
inline double lightnessOf(uint32_t argb) { return 0.299 * (argb >> 16 & 0xFF) + 0.587 * (argb >> 8 & 0xFF) + 0.114 * (argb & 0xFF); }

} // namespace lookcolours
