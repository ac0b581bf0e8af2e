#pragma once

#include <optional>

namespace platform::geom {

// Blend modes by the codes the scene data and scripts use.
enum class BlendMode : int {
    Add = 0,
    Alpha = 1,
    Darken = 2,
    Difference = 3,
    Erase = 4,
    Hardlight = 5,
    Invert = 6,
    Layer = 7,
    Lighten = 8,
    Multiply = 9,
    Normal = 10,
    Overlay = 11,
    Screen = 12,
    Shader = 13,
    Subtract = 14,
};

// The mode of a code, or nothing for a code outside 0..14.
std::optional<BlendMode> blendModeFromCode(int code);

// A premultiplied colour with channels in 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// The result of laying premultiplied `src` over premultiplied `dst` in `mode`. Layer and
// Shader composite as Normal. The GL renderer's blend program computes the same formulas,
// so both renderers agree; keep the two in step.
Rgba blendPixel(BlendMode mode, Rgba src, Rgba dst);

} // namespace platform::geom
