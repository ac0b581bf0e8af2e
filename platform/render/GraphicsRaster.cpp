/*
 * Keeps a raster for each drawing, found by the drawing's identity, and makes it again when the
 * version or scale differs from the stored one.
 */
#include "platform/render/GraphicsRaster.h"

#include "platform/render/software/GraphicsPainter.h"

#include <cmath>

namespace platform::render {

const GraphicsRaster* GraphicsRasterCache::rasterFor(const display::Graphics& graphics, const geom::Matrix& toDevice)
{
    // Measures the length of each transformed axis, so turning a drawing without scaling it keeps
    // the scale.
    double sx = std::hypot(toDevice.a, toDevice.b);
    double sy = std::hypot(toDevice.c, toDevice.d);
    if (!(sx > 0.0) || !(sy > 0.0) || !std::isfinite(sx) || !std::isfinite(sy))
        return nullptr;
    Entry& entry = entries[graphics.identity()];
    // A new entry has version 0, so 0 never counts as already rasterised.
    if (entry.version != graphics.version() || entry.scaleX != sx || entry.scaleY != sy || entry.version == 0) {
        entry.version = graphics.version();
        entry.scaleX = sx;
        entry.scaleY = sy;
        entry.raster = software::rasterizeGraphics(graphics, sx, sy);
    }
    return entry.raster ? &*entry.raster : nullptr;
}

void GraphicsRasterCache::dropExpired()
{
    std::erase_if(entries, [](const auto& item) { return item.first.expired(); });
}

} // namespace platform::render
