/*
 * Passes the given text to makePass as literal fragment source.
 */
#include "zorvane/graphics/shaders/InlineShader.h"

namespace zorvane::graphics::shaders {

InlineShader::InlineShader(const std::string& source) { makePass(source, true); }

} // namespace zorvane::graphics::shaders
