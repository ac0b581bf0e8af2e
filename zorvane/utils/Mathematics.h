#pragma once

#include <cstdint>

namespace zorvane::utils {

struct Mathematics {
    // Towards zero, saturating at the 32-bit bounds instead of overflowing; NaN gives 0.
    static int32_t truncate(double x);
    // Halves round away from zero; NaN gives 0.
    static int32_t round(double x);
    static int32_t clamp(int32_t value, int32_t min, int32_t max);
    static double fclamp(double value, double min, double max);
};

} // namespace zorvane::utils
