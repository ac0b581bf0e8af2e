#pragma once

namespace zorvane::graphics::transitions {

// Registers the transition base and its nine kinds under their full names, so scripts can
// create them with positional arguments and reach their members by name. Called once at start-up.
void registerTransitionClasses();

} // namespace zorvane::graphics::transitions
