/*
 * Replaces red, green and blue by one weighted sum. The weights add up to 1, so white stays white
 * and greys keep their level.
 */
#include "zorvane/graphics/shaders/GrayscaleShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string GrayscaleShader::FRAGMENT = EFFECT_PREAMBLE + R"(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(luminance), 1.0);
}
)";

GrayscaleShader::GrayscaleShader()
{
    makePass(FRAGMENT, true);
}

} // namespace zorvane::graphics::shaders
