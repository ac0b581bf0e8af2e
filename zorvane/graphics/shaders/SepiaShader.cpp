/*
 * Mixes each output channel from all three input channels. The weights add up to 1.351 for red,
 * 1.203 for green and 0.937 for blue, so greys turn warm.
 */
#include "zorvane/graphics/shaders/SepiaShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string SepiaShader::FRAGMENT = EFFECT_PREAMBLE + R"(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(dot(c.rgb, vec3(0.393, 0.769, 0.189)),
                        dot(c.rgb, vec3(0.349, 0.686, 0.168)),
                        dot(c.rgb, vec3(0.272, 0.534, 0.131)), c.a);
}
)";

SepiaShader::SepiaShader()
{
    makePass(FRAGMENT, true);
}

} // namespace zorvane::graphics::shaders
