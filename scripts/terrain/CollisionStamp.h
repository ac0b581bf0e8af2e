#pragma once

#include <cstdint>
#include <vector>

namespace scripts::terrain {

// The cells a block makes solid on the "Collision" tile layer: `width` columns, from the cell
// that holds an anchor point to the right, in that cell's row.
struct Footprint {
    int32_t row = 0;
    int32_t column = 0;
    int width = 0;
};

// The footprint of `width` columns from the cell that holds (x, y) in scene pixels.
Footprint footprintAt(double x, double y, int width);

// How many whole columns a "TileWidth" value asks for: column k counts while the value is at
// least k, up to `most`; below 1, or no number, gives none (2.5 gives 2).
int columnsFor(double tileWidth, int most);

// Tile `tile` of tileset 6 into each cell, from the first column on (a tile already there is
// replaced), and the cells emptied again. The layer is looked up by name for every call, with
// the engine's warning and its top-layer fallback when the scene has no "Collision" layer.
void putStamp(const Footprint& cells, int32_t tile);
void clearStamp(const Footprint& cells);
// Empties the cells except those that a footprint of `kept` covers: another live block that
// stamped a cell keeps it solid when this one goes.
void clearStamp(const Footprint& cells, const std::vector<Footprint>& kept);

inline constexpr int32_t STAMP_TILESET = 6;
inline constexpr int32_t SOLID_TILE = 0;       // the collision tile
inline constexpr int32_t BREAKABLE_TILE = 2;   // the solid tile of the shaking blocks and the coin box

} // namespace scripts::terrain
