/*
 * Turns a tileset's image into the sheet its static tiles are drawn from. loadGraphics reads the
 * image, loads the tiles and calls setupFLTileset, which gets a bordered copy from convertPixels
 * and registers one rectangle per tile from getImageSourceForTile. Those two must keep the same
 * border layout, or tiles would be cut at the wrong place. graphicsLoaded pairs loading with
 * unloading, so repeating either call does nothing.
 */
#include "zorvane/models/scene/Tileset.h"

#include <cmath>

#include "zorvane/Config.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/TileImages.h"
#include "zorvane/Engine.h"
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
    // Ids index the vector directly; an id outside it and a hole both give null.
    if (tileID < 0 || tileID >= static_cast<int32_t>(tiles.size())) return nullptr;
    return tiles[tileID].get();
}

void Tileset::loadGraphics()
{
    if (graphicsLoaded) return;
    pixels = loadAssetImage("assets/graphics/" + Engine::IMG_BASE + "/tileset-" + std::to_string(ID) + ".png");
    for (auto& tile : tiles) {
        if (tile) tile->loadGraphics();
    }
    // convertPixels reads the loaded image, so the sheet has to be built before the dispose below
    // may drop that image's data.
    setupFLTileset();
    if (Config::disposeImages && !readableImages && pixels) pixels->dispose();
    graphicsLoaded = true;
}

void Tileset::unloadGraphics()
{
    if (!graphicsLoaded) return;
    if (pixels && pixels->readable()) pixels->dispose();
    pixels.reset();
    flTileset.reset();
    for (auto& tile : tiles) {
        if (tile) tile->unloadGraphics();
    }
    graphicsLoaded = false;
}

void Tileset::reloadGraphics(int32_t tileID)
{
    // -1 stands for the whole tileset. A single tile id reloads that tile without rebuilding the
    // sheet, and an id with no tile reloads nothing, yet each case asks for a redraw.
    if (tileID == -1) {
        unloadGraphics();
        loadGraphics();
        for (auto& tile : tiles) {
            if (tile) tile->updateSource = true;
        }
    } else if (tileID >= 0 && tileID < static_cast<int32_t>(tiles.size()) && tiles[tileID]) {
        tiles[tileID]->unloadGraphics();
        tiles[tileID]->loadGraphics();
    }
    // The tile layers show the old sheets until they redraw.
    if (Engine::engine) Engine::engine->tileUpdated = true;
}

void Tileset::setupFLTileset()
{
    // Sheet indices belong to one flTileset, so the old ones go even when no new sheet can be
    // made.
    sheetMap.clear();
    if (!pixels) return;
    auto bordered = convertPixels(*pixels);
    if (!bordered) return;
    flTileset = std::make_shared<platform::display::Tileset>(bordered);
    for (auto& tile : tiles) {
        if (!tile) continue;
        SourceRect r = getImageSourceForTile(tile->tileID, tileWidth, tileHeight);
        sheetMap[tile->tileID] = flTileset->addRect({r.x, r.y, r.width, r.height});
    }
}

platform::image::PixelImagePtr Tileset::convertPixels(const platform::image::PixelImage& image) const
{
    const int tw = static_cast<int>(tileWidth * Engine::SCALE);
    const int th = static_cast<int>(tileHeight * Engine::SCALE);
    // A scaled size of 0 would divide by zero in the column and row counts below.
    if (tw <= 0 || th <= 0) {
        lang::trace("Error: tileset " + sID + " has tiles of " + std::to_string(tileWidth) + " x " +
                    std::to_string(tileHeight) + "; it has no sheet.");
        return nullptr;
    }
    // Only whole tiles count. With 32-pixel tiles, a 128 x 64 image has 4 columns and 2 rows, so
    // the bordered copy is 136 x 68.
    const int cols = image.width() / tw;
    const int rows = image.height() / th;
    auto result = platform::image::PixelImage::create(image.width() + 2 * cols, image.height() + 2 * rows, true, 0);
    if (!result) return nullptr;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            result->copyPixels(image, {double(col * tw), double(row * th), double(tw), double(th)},
                               {double(col * (tw + 2) + 1), double(row * (th + 2) + 1)});
    // Each border pixel repeats the tile pixel beside it, so sampling just past an edge meets the
    // tile's own colour. The four corner pixels of each border keep the initial 0.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int x0 = col * (tw + 2) + 1, y0 = row * (th + 2) + 1;
            for (int x = x0; x < x0 + tw; ++x) {
                result->setPixel32(x, y0 - 1, result->getPixel32(x, y0));
                result->setPixel32(x, y0 + th, result->getPixel32(x, y0 + th - 1));
            }
            for (int y = y0; y < y0 + th; ++y) {
                result->setPixel32(x0 - 1, y, result->getPixel32(x0, y));
                result->setPixel32(x0 + tw, y, result->getPixel32(x0 + tw - 1, y));
            }
        }
    }
    return result;
}

SourceRect Tileset::getImageSourceForTile(int32_t tileID, int32_t w, int32_t h) const
{
    const double scale = Engine::SCALE;
    const Tile* tile = tileAt(tileID);
    // framesAcross is the divisor below, so zero must not get past this point.
    if (!tile || framesAcross <= 0) return {0.0, 0.0, scale * w, scale * h};
    const int32_t f = tile->frameIndex;
    const int32_t row = static_cast<int32_t>(std::floor(double(f) / framesAcross));
    const int32_t col = f % framesAcross;
    // Each tile to the left or above adds 2 border pixels, and the tile's own border adds 1. At
    // SCALE 2 with 32-pixel tiles and 4 frames across, frame 5 is row 1, column 1, so x and y are
    // both 32 * 2 + 2 + 1 = 67.
    return {double(col * w) * scale + 2 * col + 1, double(row * h) * scale + 2 * row + 1, scale * w, scale * h};
}

} // namespace zorvane::models::scene
