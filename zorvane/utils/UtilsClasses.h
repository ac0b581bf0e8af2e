#pragma once

namespace zorvane::utils {

// Registers the classes of this package and of utils/motion that scripts reach by name
// (points, colour values, colour matrices, easing curves, tweens). Called once at start-up.
void registerUtilsClasses();

} // namespace zorvane::utils
