#include "zorvane/graphics/shaders/PostProcess.h"

namespace zorvane::graphics::shaders {

bool PostProcess::isSupported() { return false; }

} // namespace zorvane::graphics::shaders
