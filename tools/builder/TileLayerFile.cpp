/*
 * Writes a scene's tile layers as big-endian bytes, and packs a grid of cells into the runs such
 * layers are made of.
 */
#include "tools/builder/TileLayerFile.h"

#include <limits>

namespace tools::builder {

namespace {

void putInt32(std::vector<uint8_t>& out, int32_t value)
{
    // Shifting the unsigned bits puts the highest byte first whatever the machine's own order: 258
    // gives 00 00 01 02, and -1 gives four FF bytes.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void putInt16(std::vector<uint8_t>& out, int16_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(bits >> 8));
    out.push_back(static_cast<uint8_t>(bits));
}

} // namespace

std::vector<uint8_t> tileLayerFile(const Scene& scene)
{
    std::vector<uint8_t> out;
    // The reader reads exactly 8 + 8 x runs bytes per block, so each length must say just that.
    for (const TileLayer& layer : scene.tileLayers) putInt32(out, static_cast<int32_t>(8 + 8 * layer.runs.size()));
    // Blocks must follow in the order of the lengths above. Layers of 3 and 0 runs announce 32 and
    // 8 bytes.
    for (const TileLayer& layer : scene.tileLayers) {
        putInt32(out, layer.layerID);
        putInt32(out, 0);
        for (const TileRun& run : layer.runs) {
            putInt16(out, run.autotile);
            putInt16(out, run.tileset);
            putInt16(out, run.tile);
            putInt16(out, run.length);
        }
    }
    return out;
}

std::vector<TileRun> runsFromCells(const std::vector<TileCell>& cells)
{
    std::vector<TileRun> runs;
    std::optional<TileCell> current;
    for (const TileCell& cell : cells) {
        // `current` is set only together with a new run, so runs.back() exists here. 40000 equal
        // cells become runs of 32767 and 7233.
        if (current && *current == cell && runs.back().length < std::numeric_limits<int16_t>::max()) {
            ++runs.back().length;
            continue;
        }
        current = cell;
        runs.push_back({.autotile = cell.autotile, .tileset = cell.tileset, .tile = cell.tile, .length = 1});
    }
    return runs;
}

} // namespace tools::builder
