#include "zorvane/models/scene/Tileset.h"

#include <cmath>

#include "zorvane/io/Assets.h"
#include "zorvane/Engine.h"

namespace zorvane::models::scene {

Tileset::Tileset(int32_t ID, int32_t atlasID, std::string name, int32_t framesAcross, int32_t framesDown,
                 int32_t tileWidth, int32_t tileHeight, bool readableImages, std::vector<TilePtr> tiles)
    : Resource(ID, std::move(name), atlasID), framesAcross(framesAcross), framesDown(framesDown), tileWidth(tileWidth),
      tileHeight(tileHeight), tiles(std::move(tiles)), readableImages(readableImages)
{
}

const Tile* Tileset::tileAt(int32_t tileID) const
{
    if (tileID < 0 || tileID >= static_cast<int32_t>(tiles.size())) return nullptr;
    return tiles[tileID].get();
}

void Tileset::loadGraphics()
{
    if (graphicsLoaded) return;
    sheetLoaded = io::Assets::bytes("assets/graphics/" + Engine::IMG_BASE + "/tileset-" + std::to_string(ID) +
                                    ".png")
                      .has_value();
    for (auto& tile : tiles) {
        if (tile) tile->loadGraphics();
    }
    setupFLTileset();
    graphicsLoaded = true;
}

void Tileset::unloadGraphics()
{
    if (!graphicsLoaded) return;
    sheetLoaded = false;
    for (auto& tile : tiles) {
        if (tile) tile->unloadGraphics();
    }
    graphicsLoaded = false;
}

void Tileset::reloadGraphics(int32_t tileID)
{
    if (tileID == -1) {
        unloadGraphics();
        loadGraphics();
        for (auto& tile : tiles) {
            if (tile) tile->updateSource = true;
        }
        return;
    }
    if (tileID >= 0 && tileID < static_cast<int32_t>(tiles.size()) && tiles[tileID]) {
        tiles[tileID]->unloadGraphics();
        tiles[tileID]->loadGraphics();
    }
}

void Tileset::setupFLTileset()
{
    sheetMap.clear();
    if (!sheetLoaded) return;
    int32_t index = 0;
    for (auto& tile : tiles) {
        if (tile) sheetMap[tile->tileID] = index++;
    }
}

SourceRect Tileset::getImageSourceForTile(int32_t tileID, int32_t w, int32_t h) const
{
    const double scale = Engine::SCALE;
    const Tile* tile = tileAt(tileID);
    if (!tile || framesAcross <= 0) return {0.0, 0.0, scale * w, scale * h};
    const int32_t f = tile->frameIndex;
    const int32_t row = static_cast<int32_t>(std::floor(double(f) / framesAcross));
    const int32_t col = f % framesAcross;
    return {double(col * w) * scale + 2 * col + 1, double(row * h) * scale + 2 * row + 1, scale * w, scale * h};
}

} // namespace zorvane::models::scene
