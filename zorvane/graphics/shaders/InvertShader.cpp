/*
 * Subtracts each colour channel from 1, so 0.2 becomes 0.8, and a second pass of it restores the
 * colour.
 */
#include "zorvane/graphics/shaders/InvertShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string InvertShader::FRAGMENT = EFFECT_PREAMBLE + R"(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(1.0 - c.rgb, c.a);
}
)";

InvertShader::InvertShader()
{
    makePass(FRAGMENT, true);
}

} // namespace zorvane::graphics::shaders
