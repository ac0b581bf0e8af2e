/*
 * Runs one straight colour through the matrix a row at a time, each row reading the unchanged
 * input channels.
 */
#include "platform/geom/ColorMatrixFilter.h"

#include "platform/geom/Pixel.h"

namespace platform::geom {

uint32_t ColorMatrixFilter::apply(uint32_t argb) const
{
    const double in[4] = {double(redOf(argb)), double(greenOf(argb)), double(blueOf(argb)), double(alphaOf(argb))};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        const double* m = &matrix[row * 5];
        out[row] = clampChannel(m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4]);
    }
    // The rows end with alpha, but packArgb takes it first.
    return packArgb(out[3], out[0], out[1], out[2]);
}

} // namespace platform::geom
