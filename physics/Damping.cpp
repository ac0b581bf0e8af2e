/*
 * Solves 1 / (1 + dt * d) = 1 - dt * engineDamping for d, in double until the final cast.
 */
#include "physics/Damping.h"

#include <cmath>
#include <limits>

namespace physics {

float libraryDamping(float engineDamping, float dt) {
    if (!(dt > 0.0f) || std::isnan(engineDamping) || engineDamping <= 0.0f) return 0.0f;
    const double factor = 1.0 - double(dt) * engineDamping;
    if (factor <= 0.0) return std::numeric_limits<float>::max() / 4.0f;
    // With dt 0.1 and damping 2 the factor is 0.8, giving 0.25 / 0.1 = 2.5.
    return static_cast<float>((1.0 / factor - 1.0) / dt);
}

} // namespace physics
