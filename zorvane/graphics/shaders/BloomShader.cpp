/*
 * Builds a glow pass from a program held as text and fills its seven uniforms from the
 * constructor's arguments. The program does not declare uImage0 or vTexCoord, so the preamble has
 * to supply them.
 */
#include "zorvane/graphics/shaders/BloomShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

// With the default settings an even area of 0.5 sums to 36 * 0.5 * 0.25 = 4.5. Red 0.5 lies
// between the thresholds, so 4.5 * 4.5 * 0.009, about 0.18, is added.
const std::string BloomShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 sum = vec4(0.0);
    for (int i = -3; i < 3; i++) {
        for (int j = -3; j < 3; j++)
            sum += texture2D(uImage0, vTexCoord + vec2(float(j), float(i)) * neighborPixelWeight) * currPixelWeight;
    }
    float m = highMultiplier;
    if (c.r < lowThreshold)
        m = lowMultiplier;
    else if (c.r < mediumThreshold)
        m = mediumMultiplier;
    gl_FragColor = sum * sum * m + c;
}
)";

BloomShader::BloomShader(double currPixelWeight, double neighborPixelWeight, double /*sampleX*/, double /*sampleY*/,
                         double lowThreshold, double mediumThreshold, double lowMultiplier, double mediumMultiplier,
                         double highMultiplier)
{
    // The pass must exist before the properties are set, since setProperty() drops values while
    // there is none.
    makePass(FRAGMENT, true);
    setProperty("currPixelWeight", currPixelWeight);
    setProperty("neighborPixelWeight", neighborPixelWeight);
    setProperty("lowThreshold", lowThreshold);
    setProperty("mediumThreshold", mediumThreshold);
    setProperty("lowMultiplier", lowMultiplier);
    setProperty("mediumMultiplier", mediumMultiplier);
    setProperty("highMultiplier", highMultiplier);
}

} // namespace zorvane::graphics::shaders
