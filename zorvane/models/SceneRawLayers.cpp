// The raw tile-layer file of a scene: per layer block a run-length coded list of cells.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <map>
#include <span>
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

// What the layer being read knows of one tileset's tiles, learnt on first use. Slot 0 stands
// for the empty cell and slot n + 1 for tile n, so a run without a tile takes slot 0 instead of
// a branch of its own.
struct TilesetHandles {
    static constexpr scene::TileCells::Handle UNSEEN = UINT32_MAX;
    std::shared_ptr<scene::Tileset> tileset;
    std::vector<scene::TileCells::Handle> bySlot{scene::TileCells::EMPTY};
};

constexpr int64_t SHORT_RUN = 4;

// The handle of the tile in a slot of the tileset's table, learnt when first seen.
scene::TileCells::Handle handleIn(TilesetHandles& tileset, size_t slot, scene::RawTileLayer& layer,
                                  std::vector<scene::TilePtr>& animatedTiles)
{
    scene::TileCells::Handle& known = tileset.bySlot[slot];
    if (known != TilesetHandles::UNSEEN) [[likely]]
        return known;
    const scene::TilePtr& seen = tileset.tileset->tiles[slot - 1];
    known = layer.cells.handleOf(seen);
    if (seen && seen->isAnimated() && std::find(animatedTiles.begin(), animatedTiles.end(), seen) == animatedTiles.end())
        animatedTiles.push_back(seen);
    return known;
}

// Sets the grid's solid cells from the layer's cells: those whose tile has a collision shape.
void fillGrid(scene::RawTileLayer& layer)
{
    const scene::TileCells& cells = layer.cells;
    std::vector<uint8_t> solid(cells.handleCount(), 0);
    bool anySolid = false;
    for (scene::TileCells::Handle handle = 1; handle < cells.handleCount(); ++handle) {
        const scene::Tile* tile = cells.tileOf(handle);
        solid[handle] = tile && tile->collisionID >= 0;
        anySolid |= solid[handle] != 0;
    }
    if (!anySolid) return;
    const size_t cols = size_t(cells.numCols());
    const scene::TileCells::Handle* cell = cells.all().data();
    for (int32_t row = 0; row < cells.numRows(); ++row, cell += cols) {
        std::span<uint64_t> words = layer.grid->presizedRow(row);
        for (size_t word = 0; word < words.size(); ++word) {
            const size_t first = word * 64;
            const size_t count = std::min<size_t>(64, cols - first);
            uint64_t bits = 0;
            for (size_t bit = 0; bit < count; ++bit) bits |= uint64_t{solid[cell[first + bit]]} << bit;
            words[word] = bits;
        }
    }
}

// Reads a layer's runs into its unfilled cells, and notes the animated tiles it meets. Random
// short runs are the common case in drawn levels, so the loop avoids branches that depend on a
// run's content: the empty tile takes a table slot, a short run writes a fixed few cells.
void readRuns(BigEndianReader& in, int64_t runs, scene::RawTileLayer& layer, std::vector<scene::TilePtr>& animatedTiles,
              int32_t sceneID)
{
    const int64_t cells = int64_t(layer.numRows) * layer.numCols;
    const bool cutShort = !in.has(size_t(runs) * 8);
    if (cutShort) runs = int64_t(in.remaining() / 8);
    std::map<int32_t, TilesetHandles> tilesets;
    TilesetHandles none;
    TilesetHandles* current = &none; // neighbouring runs mostly share a tileset
    int32_t currentID = -1;
    // Runs fill the cells in order, each cell once; what they leave is made empty at the end.
    // A short run writes SHORT_RUN cells, the ones past its end written again by the runs after
    // it or by the final fill.
    scene::TileCells::Handle* const tileOut = layer.cells.all().data();
    int32_t* const autotileOut = layer.autotileData.all().data();
    int64_t filled = 0;
    bool pastGrid = false;
    // Decoded from a local pointer: the cell writes cannot move it, so it stays in a register.
    const uint8_t* run = in.take(size_t(runs) * 8);
    for (int64_t r = 0; r < runs; ++r, run += 8) {
        int32_t autotile = bigEndianShort(run);
        const int16_t tilesetID = bigEndianShort(run + 2);
        const int16_t tileID = bigEndianShort(run + 4);
        const int16_t count = bigEndianShort(run + 6);
        if (tilesetID != -1 && tilesetID != currentID) [[unlikely]] {
            currentID = tilesetID;
            current = &tilesets[tilesetID];
            if (!current->tileset) {
                current->tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(tilesetID));
                if (current->tileset) current->bySlot.resize(current->tileset->tiles.size() + 1, TilesetHandles::UNSEEN);
            }
        }
        const bool inTileset = tileID >= 0 && size_t(tileID) + 1 < current->bySlot.size();
        const bool hasTile = tilesetID != -1 && inTileset;
        const size_t slot = hasTile ? size_t(tileID) + 1 : 0;
        const scene::TileCells::Handle handle = handleIn(*current, slot, layer, animatedTiles);
        if (count <= 0) [[unlikely]]
            continue;
        const int64_t length = std::min<int64_t>(count, cells - filled);
        pastGrid |= length < count;
        if (autotile < 0) autotile = -(autotile + 1);
        const int32_t shown = handle == scene::TileCells::EMPTY ? 0 : autotile;
        if (length <= SHORT_RUN && filled + SHORT_RUN <= cells) [[likely]] {
            for (int64_t cell = 0; cell < SHORT_RUN; ++cell) {
                tileOut[filled + cell] = handle;
                autotileOut[filled + cell] = shown;
            }
        } else {
            std::fill(tileOut + filled, tileOut + filled + length, handle);
            std::fill(autotileOut + filled, autotileOut + filled + length, shown);
        }
        filled += length;
    }
    std::fill(tileOut + filled, tileOut + cells, scene::TileCells::EMPTY);
    std::fill(autotileOut + filled, autotileOut + cells, 0);
    fillGrid(layer);
    if (cutShort)
        lang::trace("Error: layer " + std::to_string(layer.layerID) + " of the tile-layer file of scene " +
                    std::to_string(sceneID) + " is cut short.");
    if (pastGrid)
        lang::trace("Error: layer " + std::to_string(layer.layerID) + " of the tile-layer file of scene " +
                    std::to_string(sceneID) + " has runs past its " + std::to_string(layer.numCols) + " x " +
                    std::to_string(layer.numRows) + " cells; they are ignored.");
}

} // namespace

std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> Scene::readRawLayers(const std::vector<uint8_t>& bytes,
                                                                            int32_t count)
{
    std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> table;
    if (count <= 0) return table;
    if (!gridSizesValid()) {
        // A size of 0 is what the collision grid of every layer refuses, and its own message
        // is the one to see: the tile layers are left empty all the same.
        if (sceneWidth == 0 || sceneHeight == 0 || tileWidth == 0 || tileHeight == 0) {
            try {
                collision::Grid refused(sceneWidth, sceneHeight, tileWidth, tileHeight);
            } catch (const lang::TextError& error) {
                lang::trace(error.text());
            }
            return table;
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
