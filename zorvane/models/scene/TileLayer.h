#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Point.h"
#include "zorvane/graphics/EngineScaleUpdateListener.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/collision/Grid.h"
#include "zorvane/models/scene/SceneParts.h"
#include "zorvane/models/scene/CellTable.h"
#include "zorvane/models/scene/Tile.h"
#include "zorvane/models/scene/TileCells.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <memory>
#include <vector>

namespace zorvane::models::scene {

// The tile map of one interactive layer: its cells, their autotile variants, the collision
// grid of the simple mode, and one display tilemap per tile sheet that draws the visible window
// (scaled pixels).
class TileLayer : public platform::display::Sprite, public graphics::EngineScaleUpdateListener {
public:
    // The source cache key is tileset ID x this + tile ID, kept in 64 bits so that large
    // tileset IDs cannot wrap onto another tile's key.
    static constexpr int64_t TILESET_CACHE_MULTIPLIER = 1000000;
    // The current source rectangle of every tile drawn so far, by cacheKey; shared by all
    // tile layers and kept across scenes.
    static std::unordered_map<int64_t, platform::geom::Rectangle> cacheSource;
    // Neighbour flag of the autotile rule -> (column, row) offset of that neighbour.
    static const std::vector<std::pair<int32_t, platform::geom::Point>> autotileFlagPointMap;
    static int64_t cacheKey(int32_t tilesetID, int32_t tileID)
    {
        return int64_t(tilesetID) * TILESET_CACHE_MULTIPLIER + tileID;
    }

    TileLayer(int32_t layerID, ScenePtr scene, int32_t numCols, int32_t numRows);
    // The tile layer of the raw tile-layer file, with its cells, variants and grid.
    static std::shared_ptr<TileLayer> fromRaw(const RawTileLayer& raw, ScenePtr scene);

    int32_t layerID;
    TileCells cells;
    CellTable<int32_t> autotileData; // [row][column]
    // The simple mode's collision grid; null for layers created empty.
    std::shared_ptr<collision::Grid> grid;
    ScenePtr scene;
    int32_t numRows;
    int32_t numCols;
    std::map<const platform::display::Tileset*, std::shared_ptr<platform::display::Tilemap>> tilemaps;
    // True from clear until the first tile is put; draw does nothing meanwhile.
    bool noTiles = true;

    // Cells outside the grid are ignored.
    void setTileAt(int32_t row, int32_t col, TilePtr tile, bool updateAutotiles = true);
    TilePtr getTileAt(int32_t row, int32_t col) const;
    void updateAutotile(int32_t row, int32_t col);
    void updateAutotilesNear(int32_t row, int32_t col);
    // Rebuilds the visible window for a view whose top-left is (viewX, viewY), scaled pixels.
    void draw(int32_t viewX, int32_t viewY);
    // The tilemap over `sheet`, made (the whole scene in scaled pixels) and added on top on first use.
    std::shared_ptr<platform::display::Tilemap> getTilemap(const std::shared_ptr<platform::display::Tileset>& sheet);
    void clear();
    // Puts the collision grid on an invisible terrain actor of the engine.
    void mountGrid();
    // The layer moves its tile map; nothing to do here.
    void setPosition(double x, double y);
    // Resizes every tilemap to the scene at the new asset scale.
    void updateScale() override;

    static void resetStatics();

private:
    // Adds the display tile of one cell at (x, y) scaled pixels.
    void drawCell(const Tile& tile, int32_t variant, double x, double y);
};

using TileLayerPtr = std::shared_ptr<TileLayer>;

} // namespace zorvane::models::scene
