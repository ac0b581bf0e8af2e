/*
 * Draws grain over the captured picture: the program computes a noise value per pixel, weakens it
 * by the picture's luminance and adds it to the colour. The constructor makes the pass and gives
 * it starting values, and each setter later replaces one uniform by name. The names passed to
 * setProperty must therefore match the uniforms declared in the program text.
 */
#include "zorvane/graphics/shaders/GrainShader.h"

#include "zorvane/graphics/shaders/EffectProgram.h"

namespace zorvane::graphics::shaders {

// The noise blends the contributions of eight cube corners along x, y and z. The coordinates are
// scaled by the aspect ratio before turning and scaled back after, so the turn does not shear the
// grain. At lumamount 1 the grain is almost full at luminance 0.2 (lum 0.2, factor 0.9984) and
// gone at both 0 and 1, where lum is 1 and the factor 0.
const std::string GrainShader::FRAGMENT = EFFECT_PREAMBLE + R"(uniform vec2 uResolution;
uniform float uTime;
uniform float grainamount;
uniform float colored;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;

const float permTexUnit = 1.0 / 256.0;
const float permTexUnitHalf = 0.5 / 256.0;

// Four values in [-1, 1) from a point: r, g, b, a.
vec4 rnm(vec2 t) {
    float n = sin(dot(t + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
    return vec4(fract(n) * 2.0 - 1.0, fract(n * 1.2154) * 2.0 - 1.0, fract(n * 1.3453) * 2.0 - 1.0,
                fract(n * 1.3647) * 2.0 - 1.0);
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// The contribution of one corner (a, b, c) of the unit cube around p.
float corner(vec3 q, vec3 f, vec3 abc) {
    float h = rnm(q.xy + abc.xy * permTexUnit).a;
    vec3 gradient = rnm(vec2(h, q.z + abc.z * permTexUnit)).rgb * 4.0 - 1.0;
    return dot(gradient, f - abc);
}

float pnoise3D(vec3 p) {
    vec3 q = permTexUnit * floor(p) + permTexUnitHalf;
    vec3 f = fract(p);
    vec4 x0 = vec4(corner(q, f, vec3(0.0, 0.0, 0.0)), corner(q, f, vec3(0.0, 0.0, 1.0)),
                   corner(q, f, vec3(0.0, 1.0, 0.0)), corner(q, f, vec3(0.0, 1.0, 1.0)));
    vec4 x1 = vec4(corner(q, f, vec3(1.0, 0.0, 0.0)), corner(q, f, vec3(1.0, 0.0, 1.0)),
                   corner(q, f, vec3(1.0, 1.0, 0.0)), corner(q, f, vec3(1.0, 1.0, 1.0)));
    vec4 alongX = mix(x0, x1, fade(f.x));
    vec2 alongY = mix(alongX.xy, alongX.zw, fade(f.y));
    return mix(alongY.x, alongY.y, fade(f.z));
}

vec2 coordRot(vec2 t, float angle) {
    float s = uResolution.x / uResolution.y;
    float x = (2.0 * t.x - 1.0) * s * cos(angle) - (2.0 * t.y - 1.0) * sin(angle);
    float y = (2.0 * t.y - 1.0) * cos(angle) + (2.0 * t.x - 1.0) * s * sin(angle);
    return vec2(x / s * 0.5 + 0.5, y * 0.5 + 0.5);
}

float grainAt(float angle, float layer) {
    vec2 r = coordRot(vTexCoord, uTime + angle);
    return pnoise3D(vec3(r.x * uResolution.x / grainsize, r.y * uResolution.y / grainsize, layer));
}

void main() {
    vec3 grain = vec3(grainAt(1.425, 0.0));
    if (colored == 1.0) {
        grain.g = mix(grain.r, grainAt(3.892, 1.0), coloramount);
        grain.b = mix(grain.r, grainAt(5.835, 2.0), coloramount);
    }
    vec3 c = texture2D(uImage0, vTexCoord).rgb;
    float luminance = dot(c, vec3(0.299, 0.587, 0.114)) * lumamount;
    float t = clamp((0.2 - luminance) / 0.2, 0.0, 1.0);
    float lum = t * t * (3.0 - 2.0 * t) + luminance;
    grain *= 1.0 - lum * lum * lum * lum;
    gl_FragColor = vec4(c + grain * grainamount, 1.0);
}
)";

GrainShader::GrainShader(double grainamount, bool colored, double coloramount, double grainsize, double lumamount)
{
    // The pass comes first, then its five starting values. uTime and uResolution are not set here,
    // because PostProcess supplies them at each draw.
    makePass(FRAGMENT, true);
    setProperty("grainamount", grainamount);
    setProperty("coloramount", coloramount);
    setProperty("grainsize", grainsize);
    setProperty("lumamount", lumamount);
    // Sent as exactly 1 or 0, since the program compares it with 1.0.
    setProperty("colored", colored ? 1 : 0);
}

void GrainShader::enableColor() { setProperty("colored", 1); }
void GrainShader::disableColor() { setProperty("colored", 0); }
void GrainShader::setGrainAmount(double x) { setProperty("grainamount", x); }
void GrainShader::setColorAmount(double x) { setProperty("coloramount", x); }
// The program divides pixel coordinates by this, so it must not be 0; larger values give coarser
// grain.
void GrainShader::setGrainSize(double x) { setProperty("grainsize", x); }
void GrainShader::setLuminance(double x) { setProperty("lumamount", x); }

} // namespace zorvane::graphics::shaders
