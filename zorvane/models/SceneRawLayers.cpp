// The raw tile-layer file of a scene: per layer block a run-length coded list of cells.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <map>
#include <vector>

#include "zorvane/Data.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Tileset.h"

namespace zorvane::models {

namespace {

int16_t bigEndianShort(const uint8_t* at) { return static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1])); }

// Big-endian reads that stop at the end of the file instead of reading past it.
class BigEndianReader {
public:
    explicit BigEndianReader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}
    bool has(size_t count) const { return remaining() >= count; }
    size_t remaining() const { return bytes.size() - position; }
    // The next `count` bytes, which the caller has checked are there, to decode in place.
    const uint8_t* take(size_t count)
    {
        assert(has(count));
        const uint8_t* at = bytes.data() + position;
        position += count;
        return at;
    }
    int32_t readInt()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | bytes[position++];
        return static_cast<int32_t>(v);
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
};

// What the layer being read knows of one tileset's tiles, learnt on first use.
struct TilesetHandles {
    struct Known {
        scene::TileCells::Handle handle = UNSEEN;
        bool solid = false;
    };
    static constexpr scene::TileCells::Handle UNSEEN = UINT32_MAX;
    std::shared_ptr<scene::Tileset> tileset;
    std::vector<Known> byTileID;
};

constexpr int64_t SHORT_RUN = 4;

// Reads a layer's runs into its unfilled cells, and notes the animated tiles it meets.
void readRuns(BigEndianReader& in, int64_t runs, scene::RawTileLayer& layer, std::vector<scene::TilePtr>& animatedTiles,
              int32_t sceneID)
{
    const int32_t cols = layer.numCols;
    const int64_t cells = int64_t(layer.numRows) * cols;
    const bool cutShort = !in.has(size_t(runs) * 8);
    if (cutShort) runs = int64_t(in.remaining() / 8);
    std::map<int32_t, TilesetHandles> tilesets;
    TilesetHandles* current = nullptr; // neighbouring runs mostly share a tileset
    int32_t currentID = -1;
    // Runs fill the cells in order, each cell once; what they leave is made empty at the end.
    // `row` and `col` follow `filled`.
    int64_t filled = 0;
    int32_t row = 0, col = 0;
    bool pastGrid = false;
    // Decoded from a local pointer: the cell writes cannot move it, so it stays in a register.
    const uint8_t* run = in.take(size_t(runs) * 8);
    for (int64_t r = 0; r < runs; ++r, run += 8) {
        int32_t autotile = bigEndianShort(run);
        const int16_t tilesetID = bigEndianShort(run + 2);
        const int16_t tileID = bigEndianShort(run + 4);
        const int16_t count = bigEndianShort(run + 6);
        if (tilesetID != -1 && tilesetID != currentID) {
            currentID = tilesetID;
            current = &tilesets[tilesetID];
            if (!current->tileset) {
                current->tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(tilesetID));
                if (current->tileset) current->byTileID.resize(current->tileset->tiles.size());
            }
        }
        TilesetHandles::Known tile{.handle = scene::TileCells::EMPTY};
        if (tilesetID != -1 && tileID >= 0 && size_t(tileID) < current->byTileID.size()) {
            TilesetHandles::Known& known = current->byTileID[size_t(tileID)];
            if (known.handle == TilesetHandles::UNSEEN) {
                const scene::TilePtr& seen = current->tileset->tiles[size_t(tileID)];
                known = {.handle = layer.cells.handleOf(seen), .solid = seen && seen->collisionID >= 0};
                if (seen && seen->isAnimated() && std::find(animatedTiles.begin(), animatedTiles.end(), seen) == animatedTiles.end())
                    animatedTiles.push_back(seen);
            }
            tile = known;
        }
        if (count <= 0) continue;
        const int32_t length = int32_t(std::min<int64_t>(count, cells - filled));
        if (length < count) pastGrid = true;
        if (autotile < 0) autotile = -(autotile + 1);
        const int32_t shown = tile.handle == scene::TileCells::EMPTY ? 0 : autotile;
        // A short run writes a fixed SHORT_RUN cells, which is a few stores without a loop; the
        // cells past its end are written again by the runs after it or by the final fill.
        const int64_t to = length <= SHORT_RUN && filled + SHORT_RUN <= cells ? filled + SHORT_RUN : filled + length;
        layer.cells.fill(size_t(filled), size_t(to), tile.handle);
        layer.autotileData.fill(size_t(filled), size_t(to), shown);
        filled += length;
        if (tile.solid) {
            // One block per row the run crosses.
            for (int32_t left = length; left > 0;) {
                const int32_t part = std::min(left, cols - col);
                layer.grid->setPresizedCells(col, row, part);
                left -= part;
                col += part;
                if (col == cols) col = 0, ++row;
            }
        } else if ((col += length) >= cols) {
            row += col / cols;
            col %= cols;
        }
    }
    layer.cells.fill(size_t(filled), size_t(cells), scene::TileCells::EMPTY);
    layer.autotileData.fill(size_t(filled), size_t(cells), 0);
    if (cutShort)
        lang::trace("Error: layer " + std::to_string(layer.layerID) + " of the tile-layer file of scene " +
                    std::to_string(sceneID) + " is cut short.");
    if (pastGrid)
        lang::trace("Error: layer " + std::to_string(layer.layerID) + " of the tile-layer file of scene " +
                    std::to_string(sceneID) + " has runs past its " + std::to_string(cols) + " x " +
                    std::to_string(layer.numRows) + " cells; they are ignored.");
}

} // namespace

std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> Scene::readRawLayers(const std::vector<uint8_t>& bytes,
                                                                            int32_t count)
{
    std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> table;
    if (count <= 0) return table;
    if (!gridSizesValid()) {
        // A size of 0 is what the collision grid of every layer refuses: its own message says so.
        if (sceneWidth == 0 || sceneHeight == 0 || tileWidth == 0 || tileHeight == 0) {
            try {
                collision::Grid refused(sceneWidth, sceneHeight, tileWidth, tileHeight);
            } catch (const lang::TextError& error) {
                lang::trace(error.text());
            }
        }
        lang::trace("Error: scene " + std::to_string(ID) + " is " + std::to_string(sceneWidth) + " x " +
                    std::to_string(sceneHeight) + " with tiles of " + std::to_string(tileWidth) + " x " +
                    std::to_string(tileHeight) + "; its tile layers are left empty.");
        return table;
    }
    BigEndianReader in(bytes);
    if (!in.has(4 * size_t(count))) {
        lang::trace("Error: the tile-layer file of scene " + std::to_string(ID) + " is cut short.");
        return table;
    }
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < count; ++i) lengths.push_back(in.readInt());

    const int32_t cols = sceneWidth / tileWidth;
    const int32_t rows = sceneHeight / tileHeight;
    for (int32_t length : lengths) {
        if (!in.has(8)) {
            lang::trace("Error: the tile-layer file of scene " + std::to_string(ID) + " is cut short.");
            break;
        }
        const int32_t layerID = in.readInt();
        in.readInt();
        auto layer = std::make_shared<scene::RawTileLayer>(layerID, cols, rows, scene::TileCells::Unfilled{});
        layer->grid = std::make_shared<collision::Grid>(sceneWidth, sceneHeight, tileWidth, tileHeight);
        // The sizes passed gridSizesValid, so storing every cell up front is cheap.
        layer->grid->presize();
        readRuns(in, std::max<int64_t>(0, (int64_t(length) - 8) / 8), *layer, animatedTiles, ID);
        table[layerID] = layer;
    }
    return table;
}

} // namespace zorvane::models
