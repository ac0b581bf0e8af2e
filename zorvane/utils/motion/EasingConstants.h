#pragma once

namespace zorvane::utils::motion {

// The curves' named constants. LN_2_10 is 10 ln 2, so exp(LN_2_10 * x) = 2^(10x).
struct EasingConstants {
    static constexpr double PI = 3.141592653589793;
    static constexpr double PI_H = 1.5707963267948966;
    static constexpr double LN_2 = 0.6931471805599453;
    static constexpr double LN_2_10 = 6.931471805599453;
    static constexpr double overshoot = 1.70158;
    static constexpr double amplitude = 1.0;
    // In the elastic curves' scaled time (t * 0.001): a period of 0.3 in t.
    static constexpr double period = 0.0003;
};

} // namespace zorvane::utils::motion
