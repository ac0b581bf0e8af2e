#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"

#include <memory>
#include <vector>

namespace platform::display {

// Rectangles of one image, by index from 0 in the order they were added.
class Tileset : public zorvane::lang::Object {
public:
    explicit Tileset(image::PixelImagePtr image) : image(std::move(image)) {}

    const image::PixelImagePtr image;

    // The new rectangle's index.
    int addRect(const geom::Rectangle& rect);
    // Nothing for an index that is not there.
    std::optional<geom::Rectangle> getRect(int id) const;
    int numRects() const { return int(rects.size()); }

private:
    std::vector<geom::Rectangle> rects;
};

// One cell of a tilemap: the tileset rectangle `id` drawn at (x, y) of the map, scaled
// about its top-left corner. A tile whose id has no rectangle draws nothing.
struct Tile {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double alpha = 1.0;
    bool visible = true;
};

// Draws many tiles from one tileset, clipped to width x height pixels.
class Tilemap : public DisplayObject {
public:
    Tilemap(int width, int height, std::shared_ptr<Tileset> tileset = nullptr, bool smoothing = false)
        : DisplayObject(DisplayKind::Tilemap), width(width), height(height), tileset(std::move(tileset)),
          smoothing(smoothing)
    {
    }

    int width;
    int height;
    std::shared_ptr<Tileset> tileset;
    // Filtered sampling of scaled, turned or fractionally placed tiles; nearest pixel otherwise.
    bool smoothing = false;
    // Drawn in order; the engine keeps and changes them between frames.
    std::vector<Tile> tiles;

    std::optional<geom::Rectangle> contentBounds() const override
    {
        return geom::Rectangle{0.0, 0.0, double(width), double(height)};
    }
};

using TilemapPtr = std::shared_ptr<Tilemap>;

} // namespace platform::display
