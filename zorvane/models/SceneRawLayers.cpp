// The raw tile-layer file of a scene: per layer block a run-length coded list of cells.
#include <algorithm>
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

// Big-endian reads that stop at the end of the file instead of reading past it.
class BigEndianReader {
public:
    explicit BigEndianReader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}
    bool has(size_t count) const { return bytes.size() - position >= count; }
    int32_t readInt()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | bytes[position++];
        return static_cast<int32_t>(v);
    }
    int16_t readShort()
    {
        uint16_t v = static_cast<uint16_t>((bytes[position] << 8) | bytes[position + 1]);
        position += 2;
        return static_cast<int16_t>(v);
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
};

// The handles, in the layer being read, of the tiles of one tileset, made on first use.
struct TilesetHandles {
    static constexpr scene::TileCells::Handle UNSEEN = UINT32_MAX;
    std::shared_ptr<scene::Tileset> tileset;
    std::vector<scene::TileCells::Handle> byTileID;
};

// Reads a layer's runs into its unfilled cells, and notes the animated tiles it meets.
void readRuns(BigEndianReader& in, int64_t runs, scene::RawTileLayer& layer, std::vector<scene::TilePtr>& animatedTiles,
              int32_t sceneID)
{
    const int32_t cols = layer.numCols;
    const int64_t cells = int64_t(layer.numRows) * cols;
    std::map<int32_t, TilesetHandles> tilesets;
    TilesetHandles* current = nullptr; // neighbouring runs mostly share a tileset
    int32_t currentID = -1;
    // Runs fill the cells in order, each cell once; what they leave is made empty at the end.
    int64_t filled = 0;
    bool pastGrid = false;
    for (int64_t r = 0; r < runs; ++r) {
        if (!in.has(8)) {
            lang::trace("Error: layer " + std::to_string(layer.layerID) + " of the tile-layer file of scene " +
                        std::to_string(sceneID) + " is cut short.");
            break;
        }
        int32_t autotile = in.readShort();
        const int16_t tilesetID = in.readShort();
        const int16_t tileID = in.readShort();
        const int16_t count = in.readShort();
        if (autotile < 0) autotile = -(autotile + 1);
        if (tilesetID != -1 && tilesetID != currentID) {
            currentID = tilesetID;
            current = &tilesets[tilesetID];
            if (!current->tileset) {
                current->tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(tilesetID));
                if (current->tileset) current->byTileID.assign(current->tileset->tiles.size(), TilesetHandles::UNSEEN);
            }
        }
        scene::TileCells::Handle handle = scene::TileCells::EMPTY;
        if (tilesetID != -1 && tileID >= 0 && size_t(tileID) < current->byTileID.size()) {
            scene::TileCells::Handle& known = current->byTileID[size_t(tileID)];
            if (known == TilesetHandles::UNSEEN) {
                const scene::TilePtr& tile = current->tileset->tiles[size_t(tileID)];
                known = layer.cells.handleOf(tile);
                if (tile && tile->isAnimated() && std::find(animatedTiles.begin(), animatedTiles.end(), tile) == animatedTiles.end())
                    animatedTiles.push_back(tile);
            }
            handle = known;
        }
        if (count <= 0) continue;
        const int64_t end = std::min<int64_t>(filled + count, cells);
        if (filled + count > end) pastGrid = true;
        layer.cells.fill(size_t(filled), size_t(end), handle);
        layer.autotileData.fill(size_t(filled), size_t(end), handle == scene::TileCells::EMPTY ? 0 : autotile);
        if (handle != scene::TileCells::EMPTY && layer.cells.tileOf(handle)->collisionID >= 0) {
            // One block per row the run crosses.
            for (int64_t cell = filled; cell < end;) {
                const int64_t rowEnd = std::min<int64_t>(end, (cell / cols + 1) * cols);
                layer.grid->setRect(int(cell % cols), int(cell / cols), int(rowEnd - cell), 1, true);
                cell = rowEnd;
            }
        }
        filled = end;
    }
    layer.cells.fill(size_t(filled), size_t(cells), scene::TileCells::EMPTY);
    layer.autotileData.fill(size_t(filled), size_t(cells), 0);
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
