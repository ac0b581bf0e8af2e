#pragma once

#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"

#include <map>
#include <memory>

namespace platform::render {

// A vector drawing rasterised at the scale it is shown at. `placement` maps the raster's
// pixels to the drawing's own coordinates. Both renderers draw vector graphics as these
// rasters, so they show the same pixels.
struct GraphicsRaster {
    image::PixelImagePtr image;
    geom::Matrix placement;
};

// Keeps one raster per drawing and makes it again when the drawing or its scale changes.
class GraphicsRasterCache {
public:
    // Null when the drawing covers nothing.
    const GraphicsRaster* rasterFor(const display::Graphics& graphics, const geom::Matrix& toDevice);
    // Forgets the rasters of drawings that are gone.
    void dropExpired();

private:
    struct Entry {
        uint64_t version = 0;
        double scaleX = 0.0;
        double scaleY = 0.0;
        std::optional<GraphicsRaster> raster;
    };
    std::map<std::weak_ptr<const void>, Entry, std::owner_less<std::weak_ptr<const void>>> entries;
};

} // namespace platform::render
