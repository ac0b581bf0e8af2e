#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorMatrixFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"
#include "platform/render/GraphicsRaster.h"

#include <vector>

namespace platform::render {

// One image, or a rectangle of it, to draw: `matrix` maps the rectangle's own pixels
// (0, 0)..(source.width, source.height) to device pixels.
struct ImageDraw {
    const image::PixelImagePtr& image;
    geom::Rectangle source;
    geom::Matrix matrix;
    geom::ColorTransform colorTransform;
    bool smooth = false;
};

// A rectangle of one colour, its corners on whole device pixels.
struct ColorFill {
    geom::Rectangle rect; // device pixels
    uint32_t color = 0;   // straight 0xAARRGGBB
    geom::ColorTransform colorTransform;
};

// Walks a display tree in drawing order and turns it into the few operations a backend
// implements, so every backend makes the same decisions about groups, clips and alpha.
class FrameWalker {
public:
    virtual ~FrameWalker() = default;

    // Draws `root` with `transform` and `colorTransform` on top of its own.
    void walk(const display::DisplayObject& root, const geom::Matrix& transform,
              const geom::ColorTransform& colorTransform = {});

protected:
    virtual void drawImage(const ImageDraw& draw) = 0;
    // Draws a rectangle of one colour without a raster, when the backend can show the same
    // pixels so; false (the default) draws the drawing's raster instead.
    virtual bool fillColor(const ColorFill&) { return false; }
    // Draws the following (one image at most) straight onto what lies below in `mode`, when
    // the backend's blending gives exactly what a group would; false opens a group instead.
    virtual bool beginBlend(geom::BlendMode) { return false; }
    // Ends a beginBlend() that returned true.
    virtual void endBlend() {}
    // Starts a transparent frame-sized layer that the following draws go to.
    virtual void beginGroup() = 0;
    // Filters the layer and lays it over the one below by `mode`.
    virtual void endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters) = 0;
    // Limits drawing to `rect` transformed by `matrix` until the matching popClip().
    virtual void pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix) = 0;
    virtual void popClip() = 0;
    // A display object that draws itself; backends that cannot draw it skip it.
    virtual void drawCustom(const display::DisplayObject&, const geom::Matrix&) {}

    // Forgets rasters of drawings that no longer exist; call once per frame.
    void endFrame() { rasters.dropExpired(); }

private:
    void drawObject(const display::DisplayObject& object, const geom::Matrix& matrix, const geom::ColorTransform& ct);
    void drawContent(const display::DisplayObject& object, const geom::Matrix& matrix, const geom::ColorTransform& ct);
    void drawGraphics(const display::Graphics& graphics, const geom::Matrix& matrix, const geom::ColorTransform& ct);
    void drawTilemap(const display::DisplayObject& object, const geom::Matrix& matrix, const geom::ColorTransform& ct);

    GraphicsRasterCache rasters;
};

} // namespace platform::render
