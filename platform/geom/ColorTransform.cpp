/*
 * Folds nested colour transforms into one and applies the result to a pixel. In concat() this is
 * the outer transform and the argument the inner one. Because apply() clamps just once, at the
 * end, values between two folded transforms may leave 0..255. Both tests compare exactly, without
 * a tolerance.
 */
#include "platform/geom/ColorTransform.h"

#include "platform/geom/Pixel.h"

namespace platform::geom {

void ColorTransform::concat(const ColorTransform& inner)
{
    // outer(inner(c)) = outerMul * (innerMul * c + innerOff) + outerOff
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    // Multipliers change last because the offsets above need the outer ones: 0.5c + 10 after 2c +
    // 20 gives 1c + 20.
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

bool ColorTransform::isIdentity() const
{
    return *this == ColorTransform{};
}

bool ColorTransform::isAlphaOnly() const
{
    ColorTransform plain;
    plain.alphaMultiplier = alphaMultiplier;
    return *this == plain;
}

uint32_t ColorTransform::apply(uint32_t argb) const
{
    return packArgb(clampChannel(alphaOf(argb) * alphaMultiplier + alphaOffset),
                    clampChannel(redOf(argb) * redMultiplier + redOffset),
                    clampChannel(greenOf(argb) * greenMultiplier + greenOffset),
                    clampChannel(blueOf(argb) * blueMultiplier + blueOffset));
}

} // namespace platform::geom
