/*
 * Stores a layer's cells as handles into a growing list of tiles. Setting a cell looks its tile up
 * by pointer and adds it to the list if new, so two cells show the same tile exactly when their
 * handles are equal. No method takes a tile off the list, which keeps handles already given out
 * valid.
 */
#include "zorvane/models/scene/TileCells.h"

#include <algorithm>

namespace zorvane::models::scene {

TileCells::TileCells(int32_t numCols, int32_t numRows)
    : columns(std::max(numCols, 0)), rows(std::max(numRows, 0)), cells(columns, rows, EMPTY)
{
}

TileCells::TileCells(int32_t numCols, int32_t numRows, Unfilled unfilled)
    : columns(std::max(numCols, 0)), rows(std::max(numRows, 0)), cells(columns, rows, unfilled)
{
}

void TileCells::setTileAt(int32_t row, int32_t col, TilePtr tile)
{
    if (!contains(row, col)) return;
    cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = handleOf(tile);
}

TileCells::Handle TileCells::handleOf(const TilePtr& tile)
{
    if (!tile) return EMPTY;
    // The list starts with the null entry, so the first real tile gets handle 1.
    auto [known, added] = handles.try_emplace(tile.get(), static_cast<Handle>(tiles.size()));
    if (added) tiles.push_back(tile);
    return known->second;
}

bool TileCells::anyTile() const
{
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (cells.at(cell) != EMPTY) return true;
    return false;
}

} // namespace zorvane::models::scene
