#pragma once

namespace zorvane::graphics::shaders {

// Registers the shader program, the full-screen pass, the script shader and its thirteen
// kinds under their full names, so scripts can create them with positional arguments and
// reach their members by name. Called once at start-up.
void registerShaderClasses();

} // namespace zorvane::graphics::shaders
