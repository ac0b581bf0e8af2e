/*
 * Holds the GLSL sources for drawing images and for laying a layer over a backdrop. The image pair
 * applies a colour multiplier and offset to each texel, and the plain pair does the cheaper
 * multiplier-only case. The composite pair reads layer and backdrop as textures and computes the
 * blend itself, with its fragment source assembled for each blend mode. Colours are premultiplied
 * by alpha in the textures read and in the results written.
 */
#include "platform/render/gles2/Gles2Programs.h"

#include <string>

namespace platform::render::gles2 {

// Positions are in pixels from the top left. In a frame 320 wide, x = 80 becomes 80 / 320 * 2 - 1
// = -0.5; y is negated because clip space points up.
const char* const IMAGE_VERTEX_PROGRAM = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aMultiplier;
attribute vec4 aOffset;
uniform vec2 uFrameSize;
varying vec2 vTexCoord;
varying vec4 vMultiplier;
varying vec4 vOffset;
void main() {
    vTexCoord = aTexCoord;
    vMultiplier = aMultiplier;
    vOffset = aOffset;
    vec2 clip = aPosition / uFrameSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// Offsets must act on straight colour, so the texel is divided by its alpha and multiplied by the
// new alpha at the end. Red 0.25 at alpha 0.5 is straight 0.5; an offset of 0.2 makes it 0.7,
// written as 0.35. The test on alpha avoids dividing by zero.
const char* const IMAGE_FRAGMENT_PROGRAM = R"(
precision mediump float;
uniform sampler2D uTexture;
// Small images share one large texture: half floats would miss its pixels.
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 vTexCoord;
#else
varying vec2 vTexCoord;
#endif
varying vec4 vMultiplier;
varying vec4 vOffset;
void main() {
    vec4 c = texture2D(uTexture, vTexCoord);
    vec3 straight = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    float a = clamp(c.a * vMultiplier.a + vOffset.a, 0.0, 1.0);
    vec3 rgb = clamp(straight * vMultiplier.rgb + vOffset.rgb, 0.0, 1.0);
    gl_FragColor = vec4(rgb * a, a);
}
)";

// The multiplier is premultiplied once per vertex, so the fragment stage needs a single product:
// white at alpha 0.5 becomes 0.5 in all four channels.
const char* const PLAIN_VERTEX_PROGRAM = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aMultiplier;
uniform vec2 uFrameSize;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = vec4(aMultiplier.rgb * aMultiplier.a, aMultiplier.a);
    vec2 clip = aPosition / uFrameSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// Gives the same result as the image program when the offsets are zero and the multipliers lie
// within 0..1. It has no clamp or offset, so other colour transforms need the image program.
const char* const PLAIN_FRAGMENT_PROGRAM = R"(
precision mediump float;
uniform sampler2D uTexture;
// Small images share one large texture: half floats would miss its pixels.
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 vTexCoord;
#else
varying vec2 vTexCoord;
#endif
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// Unlike the other vertex programs this one does not negate y, so its positions count from the
// bottom, as gl_FragCoord does in the fragment stage.
const char* const COMPOSITE_VERTEX_PROGRAM = R"(
attribute vec2 aPosition;
uniform vec2 uFrameSize;
void main() {
    vec2 clip = aPosition / uFrameSize * 2.0 - 1.0;
    gl_Position = vec4(clip, 0.0, 1.0);
}
)";

namespace {

// The composite program's body: MODE (a blend mode code) and FILTERS (0 or 1) are defined
// before it, so each variant holds only its own formula.
const char* const COMPOSITE_FRAGMENT_BODY = R"(
precision highp float;
uniform sampler2D uLayer;
uniform sampler2D uBackdrop;
uniform vec2 uFrameSize;
#if FILTERS
uniform int uFilterCount;
uniform mat4 uFilterMatrix[4];
uniform vec4 uFilterOffset[4];
#endif

float hardLight(float s, float sa, float d, float da) {
    return 2.0 * s <= sa ? 2.0 * s * d : sa * da - 2.0 * (da - d) * (sa - s);
}

float channel(float s, float sa, float d, float da) {
    float outside = s * (1.0 - da) + d * (1.0 - sa);
#if MODE == 0
    return min(1.0, s + d);
#elif MODE == 14
    return max(0.0, d - s);
#elif MODE == 9
    return s * d + outside;
#elif MODE == 12
    return s + d - s * d;
#elif MODE == 8
    return max(s * da, d * sa) + outside;
#elif MODE == 2
    return min(s * da, d * sa) + outside;
#elif MODE == 3
    return s + d - 2.0 * min(s * da, d * sa);
#elif MODE == 5
    return hardLight(s, sa, d, da) + outside;
#elif MODE == 11
    return hardLight(d, da, s, sa) + outside;
#elif MODE == 6
    return d * (1.0 - sa) + (da - d) * sa;
#elif MODE == 1
    return d * sa;
#elif MODE == 4
    return d * (1.0 - sa);
#else
    return s + d * (1.0 - sa);
#endif
}

float alphaOf(float sa, float da) {
#if MODE == 0
    return min(1.0, sa + da);
#elif MODE == 6
    return da;
#elif MODE == 1
    return da * sa;
#elif MODE == 4
    return da * (1.0 - sa);
#else
    return sa + da * (1.0 - sa);
#endif
}

void main() {
    vec2 uv = gl_FragCoord.xy / uFrameSize;
    vec4 s = texture2D(uLayer, uv);
    vec4 d = texture2D(uBackdrop, uv);
#if FILTERS
    // Filters work on straight colour in 0..255 units, as the pixel operations do.
    vec4 c = s.a > 0.0 ? vec4(s.rgb / s.a, s.a) : vec4(0.0);
    c = floor(c * 255.0 + 0.5);
    for (int i = 0; i < 4; ++i) {
        if (i >= uFilterCount) break;
        c = clamp(floor(uFilterMatrix[i] * c + uFilterOffset[i] + 0.5), 0.0, 255.0);
    }
    c /= 255.0;
    s = vec4(c.rgb * c.a, c.a);
#endif
    float a = alphaOf(s.a, d.a);
    vec3 rgb = vec3(channel(s.r, s.a, d.r, d.a), channel(s.g, s.a, d.g, d.a), channel(s.b, s.a, d.b, d.a));
    gl_FragColor = vec4(clamp(rgb, 0.0, a), a);
}
)";

} // namespace

// The enum's numeric values select the formula, so they must agree with the MODE tests in the
// body; an unlisted value falls to s + d * (1 - sa), where s = 0.5, sa = 0.5 and d = 0.8 give 0.9.
// With `filtered`, up to four matrices run in turn on the layer's straight colour, rounded and
// clamped to 0..255 after each, before blending. Both textures are sampled at the fragment's place
// in the frame, so they must line up with it.
std::string compositeFragmentProgram(geom::BlendMode mode, bool filtered)
{
    // The defines have to come before the body, and each needs its line break, because the
    // preprocessor reads them line by line.
    return "#define MODE " + std::to_string(static_cast<int>(mode)) + "\n#define FILTERS " + (filtered ? "1" : "0") +
           "\n" + COMPOSITE_FRAGMENT_BODY;
}

} // namespace platform::render::gles2
