/*
 * Turns scene positions into runs of tiles and fills or empties those runs on the collision layer.
 * Callers get a Footprint from footprintAt and pass it to putStamp or clearStamp; nothing is
 * remembered between calls.
 */
#include "scripts/terrain/CollisionStamp.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"


namespace scripts::terrain {

using zorvane::behavior::Script;

namespace {

Script::LayerRef collisionLayer()
{
    auto* engine = zorvane::Engine::engine.get();
    return engine ? engine->getLayerByName("Collision") : nullptr;
}

} // namespace

Footprint footprintAt(double x, double y, int width)
{
    // Axis 1 turns y into the row and axis 0 turns x into the column.
    return {Script::getTilePosition(1, y), Script::getTilePosition(0, x), width};
}

// Counts up instead of casting, so a huge value stops at `most`: 9 with `most` 6 gives 6.
int columnsFor(double tileWidth, int most)
{
    // NaN fails every comparison and gives none.
    int columns = 0;
    while (columns < most && tileWidth >= columns + 1) ++columns;
    return columns;
}

void putStamp(const Footprint& cells, int32_t tile)
{
    for (int k = 0; k < cells.width; ++k)
        Script::setTileAt(cells.row, cells.column + k, collisionLayer(), STAMP_TILESET, tile);
}

void clearStamp(const Footprint& cells) { clearStamp(cells, {}); }

void clearStamp(const Footprint& cells, const std::vector<Footprint>& kept)
{
    auto stamped = [&](int32_t column) {
        // The end column is exclusive. Clearing columns 10 and 11 while a kept footprint in the
        // same row covers 11 and 12 empties only 10.
        for (const Footprint& other : kept)
            if (other.row == cells.row && other.column <= column && column < other.column + other.width) return true;
        return false;
    };
    for (int k = 0; k < cells.width; ++k)
        if (!stamped(cells.column + k)) Script::removeTileAt(cells.row, cells.column + k, collisionLayer());
}

} // namespace scripts::terrain
