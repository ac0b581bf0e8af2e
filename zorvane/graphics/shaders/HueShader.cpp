/*
 * Splits each colour into luma and two chroma axes, turns the chroma angle and converts back with
 * the luma unchanged. The weights of i and of q each add up to 0, which is why a grey has no
 * chroma.
 */
#include "zorvane/graphics/shaders/HueShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

#include <numbers>

namespace zorvane::graphics::shaders {

const std::string HueShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform float hue;
void main() {
    vec3 c = texture2D(uImage0, vTexCoord).rgb;
    float y = dot(c, vec3(0.299, 0.587, 0.114));
    float i = dot(c, vec3(0.595716, -0.274453, -0.321263));
    float q = dot(c, vec3(0.211456, -0.522591, 0.311135));
    float chroma = sqrt(i * i + q * q);
    // A grey has no chroma and no angle to turn.
    float angle = (chroma > 0.0 ? atan(q, i) : 0.0) + hue;
    i = chroma * cos(angle);
    q = chroma * sin(angle);
    gl_FragColor = vec4(y + 0.9563 * i + 0.6210 * q, y - 0.2721 * i - 0.6474 * q, y - 1.1070 * i + 1.7046 * q, 1.0);
}
)";

HueShader::HueShader(double hue, bool inDegrees)
{
    makePass(FRAGMENT, true);
    setHue(hue, inDegrees);
}

// Replaces the angle rather than adding to it: 180 degrees is sent as about 3.1416.
void HueShader::setHue(double hue, bool inDegrees)
{
    setProperty("hue", inDegrees ? hue * std::numbers::pi / 180 : hue);
}

} // namespace zorvane::graphics::shaders
