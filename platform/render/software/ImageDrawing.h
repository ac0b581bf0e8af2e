#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"

#include <optional>

namespace platform::render::software {

// How a drawing lands in a pixel image: `matrix` maps the source's coordinates to the
// image's pixels, `clipRect` (image pixels) limits what changes.
struct DrawSetup {
    geom::Matrix matrix{};
    geom::ColorTransform colorTransform{};
    geom::BlendMode blendMode = geom::BlendMode::Normal;
    std::optional<geom::Rectangle> clipRect{};
    bool smoothing = false;
};

// Draws `source` and its subtree into `target` over what is there. The source's own position,
// scale, rotation and colour transform are left out: `setup.matrix` alone places it, as if it
// stood at the origin. A source that is disposed, or a disposed target, draws nothing.
void drawToImage(image::PixelImage& target, const display::DisplayObject& source, const DrawSetup& setup = {});
void drawToImage(image::PixelImage& target, const image::PixelImagePtr& source, const DrawSetup& setup = {});

} // namespace platform::render::software
