/*
 * Builds a blur pass that works along one line per pass and lets scripts change its radius and
 * direction later. The setters only update uniforms, so the program is not built again.
 */
#include "zorvane/graphics/shaders/BlurShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

// The centre weight plus twice the other four comes to 1, so even areas keep their brightness.
// Both axes divide by the width: radius 2 at 800 pixels gives steps of 0.0025.
const std::string BlurShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform vec2 uResolution;
uniform float radius;
uniform float dirx;
uniform float diry;
void main() {
    vec2 step = vec2(dirx, diry) * (radius / uResolution.x);
    vec4 sum = texture2D(uImage0, vTexCoord) * 0.2270270270;
    sum += (texture2D(uImage0, vTexCoord - 1.0 * step) + texture2D(uImage0, vTexCoord + 1.0 * step)) * 0.1945945946;
    sum += (texture2D(uImage0, vTexCoord - 2.0 * step) + texture2D(uImage0, vTexCoord + 2.0 * step)) * 0.1216216216;
    sum += (texture2D(uImage0, vTexCoord - 3.0 * step) + texture2D(uImage0, vTexCoord + 3.0 * step)) * 0.0540540541;
    sum += (texture2D(uImage0, vTexCoord - 4.0 * step) + texture2D(uImage0, vTexCoord + 4.0 * step)) * 0.0162162162;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

BlurShader::BlurShader(double radius, double dirx, double diry)
{
    makePass(FRAGMENT, true);
    setProperty("radius", radius);
    setProperty("dirx", dirx);
    setProperty("diry", diry);
}

void BlurShader::setRadius(double x) { setProperty("radius", x); }
void BlurShader::setDirectionX(double x) { setProperty("dirx", x); }
void BlurShader::setDirectionY(double x) { setProperty("diry", x); }

} // namespace zorvane::graphics::shaders
