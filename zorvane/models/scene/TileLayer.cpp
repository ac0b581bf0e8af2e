/*
 * Holds a layer's tile cells and turns the visible ones into display tiles. Beside the cells it
 * keeps autotileData, the variant each autotile cell shows, which is worked out from the
 * neighbouring cells. Drawing empties the tile maps, walks the cells in view and adds each to the
 * tile map of its sheet, made on first use. The cacheSource table is shared by all layers and
 * lasts until resetStatics.
 */
#include "zorvane/models/scene/TileLayer.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/AutotileFormat.h"
#include "zorvane/models/scene/Tileset.h"

#include <algorithm>
#include <cmath>

namespace zorvane::models::scene {

std::unordered_map<int64_t, platform::geom::Rectangle> TileLayer::cacheSource;

// Each flag is paired with the step to the neighbour it stands for: x counts columns and y counts
// rows, so {0, -1} is the cell above.
const std::vector<std::pair<int32_t, platform::geom::Point>> TileLayer::autotileFlagPointMap{
    {Autotile::CORNER_TL, {-1, -1}}, {Autotile::CORNER_TR, {1, -1}}, {Autotile::CORNER_BL, {-1, 1}},
    {Autotile::CORNER_BR, {1, 1}},   {Autotile::SIDE_T, {0, -1}},    {Autotile::SIDE_B, {0, 1}},
    {Autotile::SIDE_L, {-1, 0}},     {Autotile::SIDE_R, {1, 0}},
};

TileLayer::TileLayer(int32_t layerID, ScenePtr scene, int32_t numCols, int32_t numRows)
    : layerID(layerID), scene(std::move(scene)), numRows(numRows), numCols(numCols)
{
    clear();
}

std::shared_ptr<TileLayer> TileLayer::fromRaw(const RawTileLayer& raw, ScenePtr scene)
{
    // Made without cells, so that the raw layer's are copied in rather than written over empty ones.
    auto layer = std::make_shared<TileLayer>(raw.layerID, std::move(scene), 0, 0);
    // The sizes must change together with the cells, because the range checks in this class use
    // numRows and numCols before they touch the cells.
    layer->numCols = raw.numCols;
    layer->numRows = raw.numRows;
    layer->cells = raw.cells;
    layer->autotileData = raw.autotileData;
    layer->noTiles = !raw.cells.anyTile();
    layer->grid = raw.grid;
    layer->name = raw.name;
    return layer;
}

void TileLayer::setTileAt(int32_t row, int32_t col, TilePtr tile, bool updateAutotiles)
{
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return;
    // Setting null does not raise noTiles again, so a layer emptied cell by cell is still walked
    // by draw.
    if (tile) noTiles = false;
    const Tile* old = cells.tileOf(cells.handleAt(row, col));
    // Only an autotile entering or leaving the cell changes what its neighbours show.
    updateAutotiles = updateAutotiles && ((old && !old->autotiles.empty()) || (tile && !tile->autotiles.empty()));
    cells.setTileAt(row, col, std::move(tile));
    // Without the update below, an autotile shows variant 0 until updateAutotile runs for its
    // cell.
    autotileData[size_t(row)][size_t(col)] = 0;
    if (updateAutotiles) updateAutotilesNear(row, col);
}

TilePtr TileLayer::getTileAt(int32_t row, int32_t col) const
{
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return nullptr;
    return cells.tileAt(row, col);
}

void TileLayer::updateAutotile(int32_t row, int32_t col)
{
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return;
    const TileCells::Handle handle = cells.handleAt(row, col);
    const Tile* tile = cells.tileOf(handle);
    if (!tile || tile->autotiles.empty() || !tile->autotileFormat) return;
    int32_t mask = 0;
    for (const auto& [flag, offset] : autotileFlagPointMap) {
        const int32_t r = row + int32_t(offset.y), c = col + int32_t(offset.x);
        // Outside the grid counts as the same tile.
        if (r < 0 || c < 0 || r >= numRows || c >= numCols) continue;
        // Equal handles mean the same tile object. If only the cell above differs, the mask is
        // just SIDE_T, and animIndex turns that mask into the variant to show.
        if (cells.handleAt(r, c) != handle) mask |= flag;
    }
    const auto& animIndex = tile->autotileFormat->animIndex;
    // A mask beyond the end of the format's table falls back to variant 0.
    autotileData[size_t(row)][size_t(col)] = size_t(mask) < animIndex.size() ? animIndex[size_t(mask)] : 0;
}

void TileLayer::updateAutotilesNear(int32_t row, int32_t col)
{
    // The cell itself is included, and its neighbours too, since each of their masks reads this
    // cell.
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = col - 1; c <= col + 1; ++c)
            if (r >= 0 && c >= 0 && r < numRows && c < numCols) updateAutotile(r, c);
}

void TileLayer::draw(int32_t viewX, int32_t viewY)
{
    // Returning before the tile maps are emptied leaves no old tiles behind when noTiles is set:
    // clear has emptied them already, and a layer fresh from fromRaw has none.
    if (noTiles || !scene || scene->tileWidth <= 0 || scene->tileHeight <= 0) return;
    for (auto& [sheet, tilemap] : tilemaps) tilemap->tiles.clear();
    const double s = Engine::SCALE;
    const int32_t tw = scene->tileWidth, th = scene->tileHeight;
    // The view is in scaled pixels: at scale 2 with 32-wide tiles, viewX 200 gives column 3.
    const int32_t c0 = int32_t(viewX / s / tw);
    const int32_t r0 = int32_t(viewY / s / th);
    // The 2 extra columns cover the remainder of the division and a first column that is partly
    // out of view. A 640-wide screen with 32-wide tiles, starting at column 3, draws columns 3 to
    // 24.
    const int32_t c1 = std::min(c0 + Engine::screenWidth / tw + 2, numCols);
    const int32_t r1 = std::min(r0 + Engine::screenHeight / th + 2, numRows);
    for (int32_t r = std::max(r0, 0); r < r1; ++r) {
        for (int32_t c = std::max(c0, 0); c < c1; ++c) {
            const Tile* tile = cells.tileOf(cells.handleAt(r, c));
            if (!tile || !tile->parent) continue;
            const int64_t key = cacheKey(tile->parent->ID, tile->tileID);
            auto cached = cacheSource.find(key);
            if (cached == cacheSource.end() || tile->updateSource) {
                // The tiles are owned as non-const, so the cast is well defined. Lowering the flag
                // here keeps the rectangle from being computed again for each further cell with
                // this tile.
                const_cast<Tile*>(tile)->updateSource = false;
                platform::geom::Rectangle source;
                if (tile->pixels || !tile->autotiles.empty()) {
                    source = tile->getSource(tw, th);
                } else {
                    SourceRect r2 = tile->parent->getImageSourceForTile(tile->tileID, tw, th);
                    source = {r2.x, r2.y, r2.width, r2.height};
                }
                cacheSource[key] = source;
            }
            // Positions count from the layer's origin, not the view's; the parent layer's own x
            // and y bring in the camera.
            drawCell(*tile, autotileData[size_t(r)][size_t(c)], c * tw * s, r * th * s);
        }
    }
}

void TileLayer::drawCell(const Tile& tile, int32_t variant, double x, double y)
{
    const Tile* drawn = &tile;
    int32_t frame = tile.currFrame;
    if (!tile.autotiles.empty()) {
        // An autotile cell whose variant index is out of range draws nothing.
        if (variant < 0 || size_t(variant) >= tile.autotiles.size()) return;
        // The variants follow the autotile's clock: only the autotile is advanced.
        drawn = tile.autotiles[size_t(variant)].get();
    }
    if (drawn->data) {
        // In a tile's own sheet the frame number is the rectangle's index.
        getTilemap(drawn->data)->tiles.push_back({.id = frame, .x = x, .y = y});
        return;
    }
    // The parent is not null here: draw skips tiles without one, and variants are made with their
    // autotile's parent.
    Tileset& tileset = *drawn->parent;
    if (!tileset.flTileset) {
        // The flag sits on the tileset, so the warning appears once instead of for each cell on
        // each draw.
        if (!tileset.missingSheetTraced) {
            lang::trace("Warning: tileset " + tileset.sID + " has no image; its tiles are not drawn.");
            tileset.missingSheetTraced = true;
        }
        return;
    }
    auto index = tileset.sheetMap.find(drawn->tileID);
    // A tile missing from sheetMap is drawn with the sheet's rectangle 0.
    getTilemap(tileset.flTileset)->tiles.push_back({.id = index == tileset.sheetMap.end() ? 0 : index->second, .x = x, .y = y});
}

std::shared_ptr<platform::display::Tilemap> TileLayer::getTilemap(const std::shared_ptr<platform::display::Tileset>& sheet)
{
    // A new sheet gets a null entry, filled at once below. As new tile maps are added as children
    // in the order their sheets are first met, that order also decides which sheet's tiles lie on
    // top.
    auto& tilemap = tilemaps[sheet.get()];
    if (!tilemap) {
        tilemap = std::make_shared<platform::display::Tilemap>(int(Engine::SCALE * Engine::sceneWidth),
                                                               int(Engine::SCALE * Engine::sceneHeight), sheet,
                                                               Config::antialias);
        addChild(tilemap);
    }
    return tilemap;
}

void TileLayer::clear()
{
    // The tile maps stay as children for the next draw; only their contents go.
    for (auto& [sheet, tilemap] : tilemaps) tilemap->tiles.clear();
    cells = TileCells(numCols, numRows);
    autotileData = CellTable<int32_t>(numCols, numRows);
    noTiles = true;
}

// The position is ignored, because the tiles are placed in layer coordinates and the layer itself
// moves.
void TileLayer::setPosition(double /*x*/, double /*y*/) {}

void TileLayer::updateScale()
{
    // A tile map keeps the size it was made with, so existing ones must be resized when the scale
    // or the scene size changes.
    for (auto& [sheet, tilemap] : tilemaps) {
        tilemap->width = int(Engine::SCALE * Engine::sceneWidth);
        tilemap->height = int(Engine::SCALE * Engine::sceneHeight);
    }
}

// The cached rectangles of tiles with their own image are multiplied by Engine::SCALE, so they no
// longer fit once the scale changes; emptying the table makes draw compute them again.
void TileLayer::resetStatics() { cacheSource = {}; }

} // namespace zorvane::models::scene
