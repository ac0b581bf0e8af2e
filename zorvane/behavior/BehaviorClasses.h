#pragma once

namespace zorvane::behavior {

// Registers the listener lists, behaviours and script base classes with the class registry.
// Called once at start-up, before any game class that derives from the script bases.
void registerBehaviorClasses();

} // namespace zorvane::behavior
