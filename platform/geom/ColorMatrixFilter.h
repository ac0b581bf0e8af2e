#pragma once

#include <array>
#include <cstdint>

namespace platform::geom {

// A 4 x 5 colour matrix over straight colours, rows red, green, blue, alpha; the fifth
// column is an offset in 0..255 units: r' = m[0]*r + m[1]*g + m[2]*b + m[3]*a + m[4].
struct ColorMatrixFilter {
    static constexpr std::array<double, 20> IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    std::array<double, 20> matrix = IDENTITY;

    // The filtered straight 0xAARRGGBB colour, each channel clamped to 0..255.
    uint32_t apply(uint32_t argb) const;

    friend bool operator==(const ColorMatrixFilter&, const ColorMatrixFilter&) = default;
};

} // namespace platform::geom
