#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/builder/GameDescription.h"

// The raw tile-layer file "scene-<id>.scn": the byte length of each layer block (big-endian
// int32, one per block, in block order), then the blocks. A block is the layer ID, an unused
// int32 0, then 8-byte runs of four big-endian int16: autotile value, tileset ID, tile ID, length.
namespace tools::builder {

std::vector<uint8_t> tileLayerFile(const Scene& scene);

// One cell of a layer grid, for building runs from a picture of the layer.
struct TileCell {
    int16_t tileset = -1;
    int16_t tile = -1;
    int16_t autotile = 0;
    bool operator==(const TileCell&) const = default;
};

// Runs that reproduce the cells in row-major order; equal neighbours share one run. Runs are cut
// at 32767 cells, the largest length a run can hold.
std::vector<TileRun> runsFromCells(const std::vector<TileCell>& cells);

} // namespace tools::builder
