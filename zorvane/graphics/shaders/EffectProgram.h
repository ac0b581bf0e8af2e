#pragma once

#include <string>

namespace zorvane::graphics::shaders {

// What every built-in effect's fragment program starts with: medium float precision where the
// language asks for one (OpenGL ES), the texture coordinate and the captured picture.
inline const std::string EFFECT_PREAMBLE = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
)";

} // namespace zorvane::graphics::shaders
