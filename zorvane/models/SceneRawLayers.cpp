// The raw tile-layer file of a scene: per layer block a run-length coded list of cells.
#include <algorithm>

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
        auto layer = std::make_shared<scene::RawTileLayer>(layerID, cols, rows);
        layer->grid = std::make_shared<collision::Grid>(sceneWidth, sceneHeight, tileWidth, tileHeight);
        const int64_t runs = std::max<int64_t>(0, (int64_t(length) - 8) / 8);
        int32_t row = 0, col = 0;
        bool pastGrid = false;
        for (int64_t r = 0; r < runs; ++r) {
            if (!in.has(8)) {
                lang::trace("Error: layer " + std::to_string(layerID) + " of the tile-layer file of scene " +
                            std::to_string(ID) + " is cut short.");
                break;
            }
            int32_t autotile = in.readShort();
            const int16_t tilesetID = in.readShort();
            const int16_t tileID = in.readShort();
            const int16_t cells = in.readShort();
            std::shared_ptr<scene::Tileset> tileset;
            if (tilesetID != -1) tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(tilesetID));
            if (autotile < 0) autotile = -(autotile + 1);
            scene::TilePtr tile;
            if (tileset && tileID >= 0 && tileID < static_cast<int32_t>(tileset->tiles.size())) tile = tileset->tiles[tileID];
            if (cells <= 0) continue;
            // Runs fill cells that no earlier run reached, and a new layer starts empty: an empty
            // run only moves on.
            const int64_t start = int64_t(row) * cols + col;
            const int64_t end = std::min<int64_t>(start + cells, int64_t(rows) * cols);
            if (start + cells > end) pastGrid = true;
            if (tile) {
                if (tile->isAnimated() && std::find(animatedTiles.begin(), animatedTiles.end(), tile) == animatedTiles.end())
                    animatedTiles.push_back(tile);
                const bool solid = tile->collisionID >= 0;
                for (int64_t cell = start; cell < end; ++cell) {
                    const int32_t r = static_cast<int32_t>(cell / cols);
                    const int32_t c = static_cast<int32_t>(cell % cols);
                    layer->cells[static_cast<size_t>(cell)] = tile;
                    layer->autotileData[r][c] = autotile;
                    if (solid) layer->grid->setTile(c, r, true);
                }
            }
            row = static_cast<int32_t>(end / cols);
            col = static_cast<int32_t>(end % cols);
        }
        if (pastGrid)
            lang::trace("Error: layer " + std::to_string(layerID) + " of the tile-layer file of scene " +
                        std::to_string(ID) + " has runs past its " + std::to_string(cols) + " x " +
                        std::to_string(rows) + " cells; they are ignored.");
        table[layerID] = layer;
    }
    return table;
}

} // namespace zorvane::models
