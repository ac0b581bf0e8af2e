#include "zorvane/models/scene/TileLayer.h"

#include <algorithm>

namespace zorvane::models::scene {

TileLayer::TileLayer(int32_t layerID, ScenePtr scene, int32_t numCols, int32_t numRows)
    : layerID(layerID), scene(std::move(scene)), numRows(numRows), numCols(numCols)
{
    clear();
}

std::shared_ptr<TileLayer> TileLayer::fromRaw(const RawTileLayer& raw, ScenePtr scene)
{
    auto layer = std::make_shared<TileLayer>(raw.layerID, std::move(scene), raw.numCols, raw.numRows);
    for (int32_t r = 0; r < raw.numRows; ++r)
        for (int32_t c = 0; c < raw.numCols; ++c)
            if (TilePtr tile = raw.tileAt(r, c)) layer->setTileAt(r, c, tile, false);
    layer->autotileData = raw.autotileData;
    layer->grid = raw.grid;
    layer->name = raw.name;
    return layer;
}

void TileLayer::setTileAt(int32_t row, int32_t col, TilePtr tile, bool updateAutotiles)
{
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return;
    if (tile) noTiles = false;
    rows[row][col] = std::move(tile);
    autotileData[row][col] = 0;
    if (updateAutotiles) updateAutotilesNear(row, col);
}

TilePtr TileLayer::getTileAt(int32_t row, int32_t col) const
{
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return nullptr;
    return rows[row][col];
}

void TileLayer::updateAutotile(int32_t /*row*/, int32_t /*col*/) {}

void TileLayer::updateAutotilesNear(int32_t row, int32_t col)
{
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = col - 1; c <= col + 1; ++c)
            if (r >= 0 && c >= 0 && r < numRows && c < numCols) updateAutotile(r, c);
}

void TileLayer::draw(int32_t /*viewX*/, int32_t /*viewY*/) {}

void TileLayer::clear()
{
    for (auto& [sheet, tilemap] : tilemaps) tilemap->tiles.clear();
    const auto rowCount = static_cast<size_t>(std::max(numRows, 0));
    const auto colCount = static_cast<size_t>(std::max(numCols, 0));
    rows.assign(rowCount, std::vector<TilePtr>(colCount));
    autotileData.assign(rowCount, std::vector<int32_t>(colCount, 0));
    noTiles = true;
}

void TileLayer::mountGrid() {}

void TileLayer::setPosition(double /*x*/, double /*y*/) {}

void TileLayer::updateScale() {}

void TileLayer::resetStatics() {}

} // namespace zorvane::models::scene
