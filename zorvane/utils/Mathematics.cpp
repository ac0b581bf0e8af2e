/*
 * Turns doubles into 32-bit integers without overflow and limits values to a range; round relies
 * on truncate for its bounds.
 */
#include "zorvane/utils/Mathematics.h"

#include <cmath>
#include <limits>

namespace zorvane::utils {

// A huge double converted directly would be undefined behaviour.
int32_t Mathematics::truncate(double x)
{
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

int32_t Mathematics::round(double x)
{
    // 2.5 becomes 3.0 and gives 3; -2.5 gives -3.
    if (x > 0) return truncate(x + 0.5);
    if (x < 0) return truncate(x - 0.5);
    return 0;
}

int32_t Mathematics::clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// NaN fails both tests and comes back unchanged.
double Mathematics::fclamp(double value, double min, double max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

} // namespace zorvane::utils
