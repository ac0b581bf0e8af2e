/*
 * Holds the tinting program and feeds its four uniforms through properties of the same names,
 * splitting a packed colour into three of them.
 */
#include "zorvane/graphics/shaders/TintShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string TintShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform float amount;
uniform float red;
uniform float green;
uniform float blue;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(mix(c.rgb, vec3(red, green, blue), amount), 1.0);
}
)";

TintShader::TintShader(int32_t color, double amount)
{
    makePass(FRAGMENT, true);
    setColor(color);
    setProperty("amount", amount);
}

void TintShader::setAmount(double x) { setProperty("amount", x); }

void TintShader::setColor(int32_t color)
{
    // Unsigned, so a set top bit is not smeared by the shifts. 0xFF8000 gives red 1, green 128 /
    // 255 = 0.502 and blue 0.
    const auto bits = uint32_t(color);
    setProperty("red", ((bits >> 16) & 0xFF) / 255.0);
    setProperty("green", ((bits >> 8) & 0xFF) / 255.0);
    setProperty("blue", (bits & 0xFF) / 255.0);
}

} // namespace zorvane::graphics::shaders
