/*
 * Draws a display object or an image into a pixel image by way of a premultiplied surface: the
 * target is copied out, drawn on by a renderer made for the one call, and copied back at the end.
 */
#include "platform/render/software/ImageDrawing.h"

#include "platform/display/Bitmap.h"
#include "platform/render/software/CairoImage.h"
#include "platform/render/software/SoftwareRenderer.h"

namespace platform::render::software {

void drawToImage(image::PixelImage& target, const display::DisplayObject& source, const DrawSetup& setup)
{
    if (!target.readable())
        return;
    geom::Matrix transform = source.localMatrix();
    if (!transform.invert())
        return;
    transform.concat(setup.matrix);
    // Cancel the source's own colour transform and alpha as well.
    geom::ColorTransform own = source.localColorTransform();
    geom::ColorTransform colors = setup.colorTransform;
    // The division offsets the alpha the source brings itself: with 0.5 of its own, a requested 1
    // becomes 2, and 2 * 0.5 is 1 again.
    if (own.alphaMultiplier > 0.0 && own.isAlphaOnly())
        colors.alphaMultiplier /= own.alphaMultiplier;
    CairoSurface surface = surfaceFromImage(target);
    SoftwareRenderer renderer;
    renderer.drawOnto(surface.get(), source, transform, colors, setup.blendMode, setup.clipRect);
    copySurfaceToImage(surface.get(), target);
}

void drawToImage(image::PixelImage& target, const image::PixelImagePtr& source, const DrawSetup& setup)
{
    if (!source || !source->readable())
        return;
    display::Bitmap bitmap(source, setup.smoothing);
    drawToImage(target, bitmap, setup);
}

} // namespace platform::render::software
