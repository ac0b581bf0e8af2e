#include "zorvane/models/scene/Tile.h"

#include <cmath>

#include "zorvane/io/Assets.h"
#include "zorvane/Engine.h"
#include "zorvane/models/scene/Tileset.h"

namespace zorvane::models::scene {

Tile::Tile(int32_t tileID, int32_t collisionID, std::string metadata, int32_t frameIndex,
           std::shared_ptr<const std::vector<int32_t>> durations, AutotileFormatPtr format,
           std::optional<std::map<int32_t, int32_t>> mergeSet, Tileset* parent)
    : tileID(tileID), collisionID(collisionID), metadata(std::move(metadata)), frameIndex(frameIndex), parent(parent),
      durations(durations ? std::move(durations) : std::make_shared<const std::vector<int32_t>>())
{
    if (format) {
        autotileFormat = format;
        autotileMergeSet = std::move(mergeSet);
        for (int32_t v = 0; v < format->autotileArrayLength; ++v)
            autotiles.push_back(std::make_unique<Tile>(tileID, collisionID, this->metadata, frameIndex, this->durations,
                                                       nullptr, std::nullopt, parent));
    }
    if (parent && parent->isAtlasActive()) loadGraphics();
    updateSource = false;
    currFrame = 0;
    currTime = 0;
}

void Tile::loadGraphics()
{
    if (durations->size() <= 1 && !autotileFormat) return;
    std::string path = "assets/graphics/" + Engine::IMG_BASE + "/tileset-" +
                       std::to_string(parent ? parent->ID : 0) + "-" + std::to_string(tileID) + ".png";
    if (!io::Assets::bytes(path)) return; // a missing image leaves the tile drawn from the sheet
    if (autotileFormat) {
        for (auto& variant : autotiles) variant->imagePath = path;
    } else {
        imagePath = path;
    }
}

void Tile::unloadGraphics()
{
    imagePath.clear();
    for (auto& variant : autotiles) variant->imagePath.clear();
}

void Tile::update(double elapsed)
{
    if (durations->size() == 1 || Engine::paused) return;
    currTime += static_cast<int32_t>(std::floor(elapsed));
    const int32_t frames = static_cast<int32_t>(durations->size());
    const int32_t duration = currFrame >= 0 && currFrame < frames ? (*durations)[currFrame] : 0;
    if (currTime > duration) {
        currTime -= duration;
        currFrame = currFrame + 1 >= frames ? 0 : currFrame + 1;
        updateSource = true;
    }
}

} // namespace zorvane::models::scene
