/*
 * Holds the sharpening program and hands its one setting on as a property named like the uniform,
 * amount.
 */
#include "zorvane/graphics/shaders/SharpenShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string SharpenShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform vec2 uResolution;
uniform float amount;
void main() {
    float d = 1.0 / uResolution.x;
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 around = texture2D(uImage0, vTexCoord + vec2(d, 0.0)) + texture2D(uImage0, vTexCoord - vec2(d, 0.0))
                + texture2D(uImage0, vTexCoord + vec2(0.0, d)) + texture2D(uImage0, vTexCoord - vec2(0.0, d));
    vec4 sum = c + amount * (4.0 * c - around);
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

SharpenShader::SharpenShader(double amount)
{
    makePass(FRAGMENT, true);
    setProperty("amount", amount);
}

void SharpenShader::setAmount(double x) { setProperty("amount", x); }

} // namespace zorvane::graphics::shaders
