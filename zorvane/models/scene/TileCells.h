#pragma once
#include <cassert>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "zorvane/models/scene/CellTable.h"
#include "zorvane/models/scene/Tile.h"

namespace zorvane::models::scene {

// The tiles of a tile layer's cells. A cell holds a handle: the place of its tile in the
// layer's own list of the tiles it has shown, which holds one reference per tile. So a cell
// costs four bytes and no reference count, and a tile stays alive while a cell may show it,
// whatever happens to its tileset.
class TileCells {
public:
    using Handle = uint32_t;
    static constexpr Handle EMPTY = 0;
    using Unfilled = CellTable<Handle>::Unfilled;

    TileCells() : TileCells(0, 0) {}
    // Every cell empty.
    TileCells(int32_t numCols, int32_t numRows);
    // Every cell to be written by fill before anything reads it.
    TileCells(int32_t numCols, int32_t numRows, Unfilled);

    int32_t numCols() const { return columns; }
    int32_t numRows() const { return rows; }
    bool contains(int32_t row, int32_t col) const { return row >= 0 && col >= 0 && row < rows && col < columns; }

    // Null for an empty cell or one outside the layer.
    TilePtr tileAt(int32_t row, int32_t col) const { return contains(row, col) ? tiles[handleAt(row, col)] : nullptr; }
    // Cells outside the layer are ignored.
    void setTileAt(int32_t row, int32_t col, TilePtr tile);

    // Cells inside the layer only. The tile is not owned: it lives as long as these cells.
    Handle handleAt(int32_t row, int32_t col) const
    {
        assert(contains(row, col));
        return cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    const Tile* tileOf(Handle handle) const
    {
        assert(handle < tiles.size());
        return tiles[handle].get();
    }
    // The handle of a tile, which joins the list the first time; EMPTY for null.
    Handle handleOf(const TilePtr& tile);
    // The cells from..to-1, counted row after row.
    void fill(size_t from, size_t to, Handle handle)
    {
        assert(handle < tiles.size());
        cells.fill(from, to, handle);
    }
    // Every cell, row after row, for a loader that writes handles it got from handleOf.
    std::span<Handle> all() { return cells.all(); }
    std::span<const Handle> all() const { return cells.all(); }
    // Every handle given out so far is below this.
    Handle handleCount() const { return static_cast<Handle>(tiles.size()); }
    size_t size() const { return cells.size(); }
    bool anyTile() const;

private:
    int32_t columns;
    int32_t rows;
    std::vector<TilePtr> tiles{nullptr}; // by handle; EMPTY is null
    std::unordered_map<const Tile*, Handle> handles;
    CellTable<Handle> cells;
};

} // namespace zorvane::models::scene
