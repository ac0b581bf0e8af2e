#include "platform/render/gles2/Gles2Programs.h"

namespace platform::render::gles2 {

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

const char* const COMPOSITE_VERTEX_PROGRAM = R"(
attribute vec2 aPosition;
void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const COMPOSITE_FRAGMENT_PROGRAM = R"(
precision highp float;
uniform sampler2D uLayer;
uniform sampler2D uBackdrop;
uniform vec2 uFrameSize;
uniform int uMode;
uniform int uFilterCount;
uniform mat4 uFilterMatrix[4];
uniform vec4 uFilterOffset[4];

float hardLight(float s, float sa, float d, float da) {
    return 2.0 * s <= sa ? 2.0 * s * d : sa * da - 2.0 * (da - d) * (sa - s);
}

float channel(float s, float sa, float d, float da) {
    float outside = s * (1.0 - da) + d * (1.0 - sa);
    if (uMode == 0) return min(1.0, s + d);
    if (uMode == 14) return max(0.0, d - s);
    if (uMode == 9) return s * d + outside;
    if (uMode == 12) return s + d - s * d;
    if (uMode == 8) return max(s * da, d * sa) + outside;
    if (uMode == 2) return min(s * da, d * sa) + outside;
    if (uMode == 3) return s + d - 2.0 * min(s * da, d * sa);
    if (uMode == 5) return hardLight(s, sa, d, da) + outside;
    if (uMode == 11) return hardLight(d, da, s, sa) + outside;
    if (uMode == 6) return d * (1.0 - sa) + (da - d) * sa;
    if (uMode == 1) return d * sa;
    if (uMode == 4) return d * (1.0 - sa);
    return s + d * (1.0 - sa);
}

void main() {
    vec2 uv = gl_FragCoord.xy / uFrameSize;
    vec4 s = texture2D(uLayer, uv);
    vec4 d = texture2D(uBackdrop, uv);
    if (uFilterCount > 0) {
        // Filters work on straight colour in 0..255 units, as the pixel operations do.
        vec4 c = s.a > 0.0 ? vec4(s.rgb / s.a, s.a) : vec4(0.0);
        c = floor(c * 255.0 + 0.5);
        for (int i = 0; i < 4; ++i) {
            if (i >= uFilterCount) break;
            c = clamp(floor(uFilterMatrix[i] * c + uFilterOffset[i] + 0.5), 0.0, 255.0);
        }
        c /= 255.0;
        s = vec4(c.rgb * c.a, c.a);
    }
    float a;
    if (uMode == 0) a = min(1.0, s.a + d.a);
    else if (uMode == 6) a = d.a;
    else if (uMode == 1) a = d.a * s.a;
    else if (uMode == 4) a = d.a * (1.0 - s.a);
    else a = s.a + d.a * (1.0 - s.a);
    vec3 rgb = vec3(channel(s.r, s.a, d.r, d.a), channel(s.g, s.a, d.g, d.a), channel(s.b, s.a, d.b, d.a));
    gl_FragColor = vec4(clamp(rgb, 0.0, a), a);
}
)";

} // namespace platform::render::gles2
