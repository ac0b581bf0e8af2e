#pragma once

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "zorvane/models/collision/Hitbox.h"

namespace zorvane::models::collision {

class Pixelmask;

// The solid ground of a tile layer in the simple collision mode: one solid-or-clear flag per
// tile cell, in the terrain group. A test looks only at the cells under the other box, rows
// first, and stops at the first solid one. Cells outside the grid are clear.
class Grid : public Hitbox {
public:
    // Raises the text error "Illegal Grid, sizes cannot be 0." for a zero size or tile size.
    Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    // When true, the cell operations take pixel positions and sizes (divided by the tile size
    // once, at the start of the operation) instead of columns and rows.
    bool usePositions = false;
    int columns = 0;
    int rows = 0;

    int tileWidth() const { return _tileWidth; }
    int tileHeight() const { return _tileHeight; }

    bool checkTile(int column, int row) const;
    void setTile(int column = 0, int row = 0, bool solid = true);
    void clearTile(int column = 0, int row = 0) { setTile(column, row, false); }
    bool getTile(int column = 0, int row = 0) const;
    // Changes each row of the block at once.
    void setRect(int column = 0, int row = 0, int width = 1, int height = 1, bool solid = true);
    void clearRect(int column = 0, int row = 0, int width = 1, int height = 1) {
        setRect(column, row, width, height, false);
    }

    // Stores every row and column up front, all clear unless already set: for a loader about to
    // fill a grid whose size it has checked. Otherwise rows are made as their cells are set.
    void presize();
    // A row of a presized grid as bits, for a loader that writes whole rows at once: column c is
    // bit c % 64 of word c / 64. Bits past the last column must stay clear.
    std::span<uint64_t> presizedRow(int row) {
        assert(row >= 0 && row < rows && static_cast<size_t>(row) < data.size());
        assert(data[static_cast<size_t>(row)].size() == wordsFor(columns));
        return data[static_cast<size_t>(row)];
    }
    static size_t wordsFor(int columns) { return (static_cast<size_t>(columns) + 63) / 64; }

    // Records the first solid cell in lastBounds and the grid's group in the rectangle's
    // lastColID. Cells are counted from the scene origin, not from the grid's parent.
    bool collideHitbox(Hitbox& other) override;
    // Counts cells from the grid's parent's corner; records nothing.
    bool collideMask(Mask& other) override;
    // Pixel masks cannot be tested here: a trace and no overlap.
    bool collidePixelmask(Pixelmask& other);

    // The axis's two coordinates, smaller in x.
    static void squareProjection(Point axis, Point& result);

private:
    // Row by row, 64 cells to a word; rows and words past the end are clear.
    std::vector<std::vector<uint64_t>> data;
    Rect _tile;
    int _tileWidth = 1, _tileHeight = 1; // exact: a float may round a large size up past the int range

    bool solidCell(int column, int row) const;
    // The first solid cell of the box (scene pixels measured from the cell origin).
    bool findSolid(double left, double top, double width, double height, int& hitColumn, int& hitRow) const;
    int toColumn(int position) const { return usePositions ? cellAt(position, tileWidth()) : position; }
    int toRow(int position) const { return usePositions ? cellAt(position, tileHeight()) : position; }
    // Division toward zero; the lowest int over -1 is held at the highest.
    static int cellAt(int position, int tileSize) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(position) / tileSize, INT_MAX));
    }
};

} // namespace zorvane::models::collision
