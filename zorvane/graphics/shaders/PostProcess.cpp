#include "zorvane/graphics/shaders/PostProcess.h"

namespace zorvane::graphics::shaders {

// Renderers without full-screen passes skip them and the picture stays as it is.
bool PostProcess::isSupported() { return true; }

} // namespace zorvane::graphics::shaders
