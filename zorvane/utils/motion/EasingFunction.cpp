#include "zorvane/utils/motion/EasingFunction.h"

namespace zorvane::utils::motion {

double EasingFunction::apply(double) const { return 0.0; }

} // namespace zorvane::utils::motion
