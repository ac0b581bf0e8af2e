#include "platform/render/FrameWalker.h"

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Tilemap.h"

#include <cmath>

namespace platform::render {

using geom::BlendMode;

namespace {

bool drawsAsGroup(const display::DisplayObject& object)
{
    BlendMode mode = object.blendMode;
    bool plain = mode == BlendMode::Normal || mode == BlendMode::Layer || mode == BlendMode::Shader;
    return !plain || !object.filters.empty();
}

geom::Matrix snapped(geom::Matrix m, display::PixelSnapping snapping)
{
    bool plain = m.a == 1.0 && m.d == 1.0 && m.b == 0.0 && m.c == 0.0;
    if (snapping == display::PixelSnapping::Always || (snapping == display::PixelSnapping::Auto && plain)) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return m;
}

} // namespace

void FrameWalker::walk(const display::DisplayObject& root, const geom::Matrix& transform,
                       const geom::ColorTransform& colorTransform)
{
    drawObject(root, transform, colorTransform);
}

void FrameWalker::drawObject(const display::DisplayObject& object, const geom::Matrix& parentMatrix,
                             const geom::ColorTransform& parentCt)
{
    if (!object.visible)
        return;
    geom::Matrix matrix = object.localMatrix() * parentMatrix;
    geom::ColorTransform ct = parentCt;
    ct.concat(object.localColorTransform());
    // The scroll rectangle is in the object's own coordinates before its shift.
    if (object.scrollRect)
        pushClip(*object.scrollRect, matrix);
    bool group = drawsAsGroup(object);
    if (group)
        beginGroup();
    drawContent(object, matrix, ct);
    if (group)
        endGroup(object.blendMode, object.filters);
    if (object.scrollRect)
        popClip();
}

void FrameWalker::drawContent(const display::DisplayObject& object, const geom::Matrix& matrix,
                              const geom::ColorTransform& ct)
{
    switch (object.kind) {
    case display::DisplayKind::Container: {
        if (auto* sprite = dynamic_cast<const display::Sprite*>(&object))
            drawGraphics(sprite->graphics, matrix, ct);
        for (const auto& child : static_cast<const display::DisplayObjectContainer&>(object).childList())
            drawObject(*child, matrix, ct);
        break;
    }
    case display::DisplayKind::Shape:
        drawGraphics(static_cast<const display::Shape&>(object).graphics, matrix, ct);
        break;
    case display::DisplayKind::Bitmap: {
        const auto& bitmap = static_cast<const display::Bitmap&>(object);
        if (bitmap.bitmapData && bitmap.bitmapData->readable())
            drawImage({bitmap.bitmapData, bitmap.bitmapData->rect(), snapped(matrix, bitmap.pixelSnapping), ct, bitmap.smoothing});
        break;
    }
    case display::DisplayKind::Tilemap:
        drawTilemap(object, matrix, ct);
        break;
    case display::DisplayKind::TextField: {
        const auto& field = static_cast<const display::TextField&>(object);
        if (const image::PixelImagePtr& text = field.renderedImage())
            drawImage({text, text->rect(), matrix, ct, false});
        break;
    }
    case display::DisplayKind::Custom:
        drawCustom(object, matrix);
        break;
    }
}

void FrameWalker::drawGraphics(const display::Graphics& graphics, const geom::Matrix& matrix,
                               const geom::ColorTransform& ct)
{
    if (graphics.isEmpty())
        return;
    const GraphicsRaster* raster = rasters.rasterFor(graphics, matrix);
    if (!raster)
        return;
    drawImage({raster->image, raster->image->rect(), raster->placement * matrix, ct, true});
}

void FrameWalker::drawTilemap(const display::DisplayObject& object, const geom::Matrix& matrix,
                              const geom::ColorTransform& ct)
{
    const auto& map = static_cast<const display::Tilemap&>(object);
    if (!map.tileset || !map.tileset->image || !map.tileset->image->readable())
        return;
    pushClip({0.0, 0.0, double(map.width), double(map.height)}, matrix);
    for (const display::Tile& tile : map.tiles) {
        auto rect = map.tileset->getRect(tile.id);
        if (!tile.visible || !rect)
            continue;
        geom::Matrix placement{tile.scaleX, 0.0, 0.0, tile.scaleY, tile.x, tile.y};
        geom::ColorTransform tileCt = ct;
        tileCt.alphaMultiplier *= tile.alpha;
        drawImage({map.tileset->image, *rect, placement * matrix, tileCt, map.smoothing});
    }
    popClip();
}

} // namespace platform::render
