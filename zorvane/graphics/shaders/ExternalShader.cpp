/*
 * Hands makePass a path under assets/data/, marked as a file.
 */
#include "zorvane/graphics/shaders/ExternalShader.h"

namespace zorvane::graphics::shaders {

ExternalShader::ExternalShader(const std::string& fileName) { makePass("assets/data/" + fileName, false); }

} // namespace zorvane::graphics::shaders
