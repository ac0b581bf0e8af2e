/*
 * Turns a display tree into image draws, colour fills, clips and groups for a backend, a parent's
 * own drawing before its children. drawObject() adds the object's matrix and colours to the
 * inherited ones and opens its clip and its group or direct blend; drawContent() then draws by
 * kind and calls drawObject() for each child. What was opened is closed in reverse order. Vector
 * drawings become a plain fill when they are one rectangle on whole pixels, otherwise an image
 * from the raster cache.
 */
#include "platform/render/FrameWalker.h"

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Tilemap.h"

#include "platform/geom/Pixel.h"

#include <cmath>
#include <optional>

namespace platform::render {

using geom::BlendMode;

namespace {

// Layer and Shader count as plain here, so they open no group by themselves; any filter does.
bool drawsAsGroup(const display::DisplayObject& object)
{
    BlendMode mode = object.blendMode;
    bool plain = mode == BlendMode::Normal || mode == BlendMode::Layer || mode == BlendMode::Shader;
    return !plain || !object.filters.empty();
}

// How many images `object` draws, counting up to two; two also stands for anything that
// must not be blended image by image (nested groups, tilemaps, drawables).
int imagesDrawn(const display::DisplayObject& object, bool top = true)
{
    if (!object.visible)
        return 0;
    // The top object's own mode is the one the caller wants to apply directly, so only objects
    // below it count as groups.
    if (!top && drawsAsGroup(object))
        return 2;
    switch (object.kind) {
    case display::DisplayKind::Container: {
        int count = 0;
        // A sprite's own drawing counts beside its children: a background and one bitmap make two,
        // and the sprite then needs a group.
        if (auto* sprite = dynamic_cast<const display::Sprite*>(&object))
            count = sprite->graphics.isEmpty() ? 0 : 1;
        for (const auto& child : static_cast<const display::DisplayObjectContainer&>(object).childList()) {
            count += imagesDrawn(*child, false);
            if (count > 1)
                return 2;
        }
        return count;
    }
    case display::DisplayKind::Shape:
        return static_cast<const display::Shape&>(object).graphics.isEmpty() ? 0 : 1;
    case display::DisplayKind::Bitmap:
    case display::DisplayKind::TextField:
        // Counted even when there is nothing to show. Too high a count only costs a group; too low
        // a one would let overlapping images blend with each other.
        return 1;
    case display::DisplayKind::Tilemap:
    case display::DisplayKind::Custom:
        return 2;
    }
    return 2;
}

// A drawing that is one rectangle of one colour, without lines, whose corners land on whole
// device pixels through `matrix`.
std::optional<geom::Rectangle> solidRectangle(const display::Graphics& graphics, const geom::Matrix& matrix,
                                              uint32_t& color)
{
    const auto& commands = graphics.commands();
    // A fill and a rectangle, with at most an end of the fill after them; the matrix may scale and
    // move but not turn or skew.
    if (commands.size() < 2 || commands.size() > 3 || matrix.b != 0.0 || matrix.c != 0.0)
        return std::nullopt;
    auto* begin = std::get_if<display::Graphics::BeginFill>(&commands[0]);
    auto* rect = std::get_if<display::Graphics::Rect>(&commands[1]);
    if (!begin || !rect || (commands.size() == 3 && !std::holds_alternative<display::Graphics::EndFill>(commands[2])))
        return std::nullopt;
    auto* solid = std::get_if<display::Graphics::SolidFill>(&begin->fill);
    if (!solid)
        return std::nullopt;
    geom::Rectangle device = matrix.transformRect({rect->x, rect->y, rect->width, rect->height});
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    // All four edges are tested, since a whole left edge does not make a whole right one: x 10 and
    // width 5 at scale 1.5 run from 15 to 22.5, which is refused.
    if (!whole(device.x) || !whole(device.y) || !whole(device.right()) || !whole(device.bottom()))
        return std::nullopt;
    color = geom::packArgb(geom::clampChannel(solid->alpha * 255.0), (solid->color >> 16) & 0xFF,
                           (solid->color >> 8) & 0xFF, solid->color & 0xFF);
    // The size is taken from the rounded edges, so the small error allowed above does not remain
    // in it.
    double left = std::round(device.x), top = std::round(device.y);
    return geom::Rectangle{left, top, std::round(device.right()) - left, std::round(device.bottom()) - top};
}

// Rounds only the position, never the scale. Auto does so only for an image that is neither scaled
// nor turned; Always does so for any matrix.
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
    // The left matrix applies first: a point goes from the object to its parent and on to the
    // device.
    geom::Matrix matrix = object.localMatrix() * parentMatrix;
    // A copy, so that the object's colours do not reach its siblings.
    geom::ColorTransform ct = parentCt;
    ct.concat(object.localColorTransform());
    // The scroll rectangle is in the object's own coordinates before its shift.
    if (object.scrollRect)
        pushClip(*object.scrollRect, matrix);
    // The clip is pushed before the group opens and popped after it closes, so it also holds while
    // the group is laid down.
    bool group = drawsAsGroup(object);
    // One image blends the same alone as from a layer of its own.
    bool blended = group && object.filters.empty() && imagesDrawn(object) <= 1 && beginBlend(object.blendMode);
    // beginBlend() stands last in the test above because a true answer must be matched by
    // endBlend(): it is asked only for an object without filters that draws one image at most.
    if (group && !blended)
        beginGroup();
    // Colours and alpha go to each image even inside a group, as endGroup() receives only the mode
    // and the filters.
    drawContent(object, matrix, ct);
    if (blended)
        endBlend();
    else if (group)
        endGroup(object.blendMode, object.filters);
    if (object.scrollRect)
        popClip();
}

void FrameWalker::drawContent(const display::DisplayObject& object, const geom::Matrix& matrix,
                              const geom::ColorTransform& ct)
{
    switch (object.kind) {
    case display::DisplayKind::Container: {
        // A sprite's own drawing lies beneath its children.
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
        if (!bitmap.bitmapData || !bitmap.bitmapData->readable())
            break;
        // The canvas is snapped as a whole image would be, and the picture keeps its place in it.
        geom::Matrix placed = snapped(matrix, bitmap.pixelSnapping);
        // The offset is in canvas pixels and scales with the matrix: offset 3 at scale 2 puts the
        // picture 6 device pixels in.
        if (bitmap.canvas)
            placed = geom::Matrix::translation(bitmap.canvas->offset.x, bitmap.canvas->offset.y) * placed;
        // ImageDraw refers to the image pointer without owning it, so a backend that needs the
        // image after the call must copy the pointer.
        drawImage({bitmap.bitmapData, bitmap.bitmapData->rect(), placed, ct, bitmap.smoothing});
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
    uint32_t color = 0;
    // `color` is set only when a rectangle is returned. If the backend declines the fill, the
    // raster below is drawn instead.
    if (auto rect = solidRectangle(graphics, matrix, color); rect && fillColor({*rect, color, ct}))
        return;
    const GraphicsRaster* raster = rasters.rasterFor(graphics, matrix);
    if (!raster)
        return;
    // The raster is already at the shown scale, and `placement` takes that scale out again so it
    // is not applied twice. At scale 2 a raster pixel is half a drawing unit, which the matrix
    // makes one device pixel.
    drawImage({raster->image, raster->image->rect(), raster->placement * matrix, ct, true});
}

void FrameWalker::drawTilemap(const display::DisplayObject& object, const geom::Matrix& matrix,
                              const geom::ColorTransform& ct)
{
    const auto& map = static_cast<const display::Tilemap&>(object);
    if (!map.tileset || !map.tileset->image || !map.tileset->image->readable())
        return;
    // Cuts off tiles that reach past the map's edges. It follows the early return, so each push
    // has its pop.
    pushClip({0.0, 0.0, double(map.width), double(map.height)}, matrix);
    for (const display::Tile& tile : map.tiles) {
        auto rect = map.tileset->getRect(tile.id);
        if (!tile.visible || !rect)
            continue;
        // A tile grows from its top left corner: 16 pixels wide at x 10 with scaleX 2, it covers
        // 10 to 42.
        geom::Matrix placement{tile.scaleX, 0.0, 0.0, tile.scaleY, tile.x, tile.y};
        // A fresh copy for each tile; with a shared one, a second tile at alpha 0.5 would come out
        // at 0.25.
        geom::ColorTransform tileCt = ct;
        tileCt.alphaMultiplier *= tile.alpha;
        drawImage({map.tileset->image, *rect, placement * matrix, tileCt, map.smoothing});
    }
    popClip();
}

} // namespace platform::render
