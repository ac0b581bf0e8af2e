#pragma once

#include <cstdint>

namespace platform::geom {

// Per-channel multipliers and offsets (offsets in 0..255 units) applied to straight colours.
struct ColorTransform {
    double redMultiplier = 1.0;
    double greenMultiplier = 1.0;
    double blueMultiplier = 1.0;
    double alphaMultiplier = 1.0;
    double redOffset = 0.0;
    double greenOffset = 0.0;
    double blueOffset = 0.0;
    double alphaOffset = 0.0;

    // this = this applied after `inner` (the child's transform seen through its parent's).
    void concat(const ColorTransform& inner);
    bool isIdentity() const;
    // Only the alpha multiplier differs from the identity.
    bool isAlphaOnly() const;
    // Applies the transform to a straight 0xAARRGGBB colour, clamping each channel.
    uint32_t apply(uint32_t argb) const;

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

} // namespace platform::geom
