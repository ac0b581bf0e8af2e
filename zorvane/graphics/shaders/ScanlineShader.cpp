/*
 * Numbers the bands from the bottom by dividing the device pixel row by scale, and blackens the
 * even ones. At scale 2, rows 0 and 1 are black and rows 2 and 3 show the picture. scale must not
 * be 0.
 */
#include "zorvane/graphics/shaders/ScanlineShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

const std::string ScanlineShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform vec2 uResolution;
uniform float scale;
void main() {
    float band = floor(vTexCoord.y * uResolution.y / scale);
    if (mod(band, 2.0) == 0.0)
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    else
        gl_FragColor = texture2D(uImage0, vTexCoord);
}
)";

ScanlineShader::ScanlineShader(double scale)
{
    makePass(FRAGMENT, true);
    setProperty("scale", scale);
}

void ScanlineShader::setScale(double x) { setProperty("scale", x); }

} // namespace zorvane::graphics::shaders
