#pragma once

#include "zorvane/utils/Mathematics.h"

#include <cstdint>

namespace zorvane::utils::colorchannel {

// The double nearest 1/255. Multiplying by it differs from dividing by 255 in the last bit
// for 24 byte values; converting back with toByte still gives the same byte for all 256.
inline constexpr double BYTE_TO_UNIT = 0.00392156862745098;

// The low 8 bits on the unit scale.
inline double toUnit(int32_t byte) { return (byte & 0xFF) * BYTE_TO_UNIT; }
// Rounded half away from zero and not clamped: 1.2 gives 306, -0.3 gives -77.
inline int32_t toByte(double unit) { return Mathematics::round(unit * 255); }
// Clamped to 0..255 first.
inline int32_t toByteClamped(double unit)
{
    if (unit < 0) return 0;
    if (unit > 1) return 255;
    return toByte(unit);
}

// Bit operations on packed colours, done unsigned so that shifting into the sign bit and
// negative (unmasked) channels are well defined.
inline uint32_t bits(int32_t value) { return static_cast<uint32_t>(value); }
inline int32_t packed(uint32_t value) { return static_cast<int32_t>(value); }

} // namespace zorvane::utils::colorchannel
