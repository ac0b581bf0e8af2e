/*
 * Builds a colour-grading pass that applies brightness, then saturation, then contrast, each as a
 * factor for which 1 means no change.
 */
#include "zorvane/graphics/shaders/CSBShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

// Factors above 1 push past the source colour: contrast 2 moves a grey of 0.6 to 0.7, away from
// the middle value 0.5. Saturation 0 leaves only the luminance.
const std::string CSBShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform float contrast;
uniform float brightness;
uniform float saturation;
void main() {
    vec3 b = texture2D(uImage0, vTexCoord).rgb * brightness;
    float luminance = dot(b, vec3(0.2125, 0.7154, 0.0721));
    vec3 s = mix(vec3(luminance), b, saturation);
    gl_FragColor = vec4(mix(vec3(0.5), s, contrast), 1.0);
}
)";

CSBShader::CSBShader(double contrast, double brightness, double saturation)
{
    makePass(FRAGMENT, true);
    setProperty("contrast", contrast);
    setProperty("brightness", brightness);
    setProperty("saturation", saturation);
}

void CSBShader::setContrast(double x) { setProperty("contrast", x); }
void CSBShader::setBrightness(double x) { setProperty("brightness", x); }
void CSBShader::setSaturation(double x) { setProperty("saturation", x); }

std::shared_ptr<CSBShader> CSBShader::create(const std::string& kind, double amount)
{
    if (kind == "contrast")
        return std::make_shared<CSBShader>(amount, 1, 1);
    if (kind == "saturation")
        return std::make_shared<CSBShader>(1, 1, amount);
    // Any other kind counts as brightness. The two factors not chosen stay at the neutral 1.
    return std::make_shared<CSBShader>(1, amount, 1);
}

} // namespace zorvane::graphics::shaders
