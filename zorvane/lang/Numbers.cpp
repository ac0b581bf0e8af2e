/*
 * Guards each conversion from double by testing for NaN, infinity or range before casting, since
 * casting a double that the integer type cannot hold is undefined in C++.
 */
#include "zorvane/lang/Numbers.h"

#include <cmath>
#include <limits>

namespace zorvane::lang {

int32_t wrapToInt32(double value)
{
    if (!std::isfinite(value)) return 0;
    // fmod keeps the sign: -1 wraps to 2^32 - 1, whose low 32 bits are -1 again.
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    // The step through int64_t keeps negative values defined, as a negative double cannot be cast
    // straight to uint32_t; 3000000000 comes out as -1294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

int32_t clampToInt32(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool finiteWithin(double value, double reach) { return std::isfinite(value) && std::abs(value) <= reach; }

int32_t durationMilliseconds(double seconds)
{
    const double ms = seconds * 1000;
    // Negated so that NaN, which fails every comparison, also gives 0.
    if (!(ms > 0)) return 0;
    return clampToInt32(ms);
}

double wrapDegrees(double degrees)
{
    if (!std::isfinite(degrees)) return 0;
    if (degrees >= -360 && degrees < 360) return degrees;
    // fmod keeps the sign, so the result lies in (-360, 360).
    return std::fmod(degrees, 360.0);
}

} // namespace zorvane::lang
