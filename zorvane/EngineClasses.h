#pragma once

namespace zorvane {

// Registers every engine class that scripts create or reach by name. Called once at boot,
// before anything is looked up by class name; a second call re-registers the same tables.
void registerEngineClasses();

} // namespace zorvane
