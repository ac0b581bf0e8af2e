#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zorvane/models/Resource.h"
#include "zorvane/models/scene/Tile.h"

namespace zorvane::models::scene {

struct SourceRect {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool operator==(const SourceRect&) const = default;
};

// The image that holds a tileset's static tiles in a grid, and the tiles themselves. The
// sheet is kept with a one-pixel border around every tile, so source rectangles step by the
// scaled tile size plus 2.
class Tileset : public Resource {
public:
    Tileset(int32_t ID, int32_t atlasID, std::string name, int32_t framesAcross, int32_t framesDown, int32_t tileWidth,
            int32_t tileHeight, bool readableImages, std::vector<TilePtr> tiles);

    int32_t framesAcross; // a tileset with none has no usable grid: every tile reads frame 0
    int32_t framesDown;
    int32_t tileWidth;
    int32_t tileHeight;
    std::vector<TilePtr> tiles; // by tile id; holes are null
    bool readableImages;
    platform::image::PixelImagePtr pixels; // as loaded; null when missing or unloaded
    bool graphicsLoaded = false;
    std::shared_ptr<platform::display::Tileset> flTileset; // over the bordered copy
    std::map<int32_t, int32_t> sheetMap; // tile id -> sheet index
    // The tile layers said once that this tileset has no sheet to draw its static tiles from.
    bool missingSheetTraced = false;

    void loadGraphics() override;
    void unloadGraphics() override;
    void reloadGraphics(int32_t tileID) override;
    void setupFLTileset();
    // A copy with a one-pixel border around every tile repeating the tile's edge pixels;
    // null (traced) for a tile size that scales to nothing.
    platform::image::PixelImagePtr convertPixels(const platform::image::PixelImage& image) const;
    // The tile's rectangle in the bordered sheet for a tile of w x h logical pixels.
    SourceRect getImageSourceForTile(int32_t tileID, int32_t w, int32_t h) const;
    const Tile* tileAt(int32_t tileID) const;
};

using TilesetPtr = std::shared_ptr<Tileset>;

} // namespace zorvane::models::scene
