#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Tilemap.h"
#include "platform/image/PixelImage.h"
#include "zorvane/lang/Object.h"
#include "zorvane/models/scene/AutotileFormat.h"

namespace zorvane::models::scene {

class Tileset;

// One tile of a tileset, shared by every cell that shows it. An animated tile (more than one
// duration) and the variants of an autotile have an image of their own; a static tile is drawn
// from its tileset's sheet.
class Tile : public lang::Object {
public:
    // `parent` is not owned: the tileset owns its tiles and outlives them.
    Tile(int32_t tileID, int32_t collisionID, std::string metadata, int32_t frameIndex,
         std::shared_ptr<const std::vector<int32_t>> durations, AutotileFormatPtr autotileFormat,
         std::optional<std::map<int32_t, int32_t>> autotileMergeSet, Tileset* parent);

    int32_t tileID;
    int32_t collisionID; // -1: no collision shape
    std::string metadata;
    int32_t frameIndex;
    Tileset* parent;
    AutotileFormatPtr autotileFormat; // only on the autotile itself
    std::vector<std::unique_ptr<Tile>> autotiles; // one per variant of the format
    std::optional<std::map<int32_t, int32_t>> autotileMergeSet;
    std::shared_ptr<const std::vector<int32_t>> durations; // ms; shared with the variants
    int32_t currFrame = 0;
    int32_t currTime = 0;
    bool updateSource = false;
    // The tile's own image (an animated tile's strip, a variant's composed image) and its
    // sheet of one rectangle per frame; null for static tiles and the autotile itself.
    platform::image::PixelImagePtr pixels;
    std::shared_ptr<platform::display::Tileset> data;

    // Scratch rectangle of the corner pieces while variants are composed; valid only until the
    // next composition.
    static platform::geom::Rectangle dummyRect;

    bool isAnimated() const { return durations->size() > 1; }
    // The current frame's place in the tile's own sheet, for a tile of width x height logical
    // pixels.
    platform::geom::Rectangle getSource(int32_t width, int32_t height) const;
    // The corner piece at `point` (in half sub-tiles) of the frame starting at frameOffset,
    // written into dummyRect, which is returned.
    static platform::geom::Rectangle& sourceRect(const Corners::Point& point, int32_t frameOffset);
    void loadGraphics();
    void unloadGraphics();
    void loadAnimationPixels(platform::image::PixelImagePtr image);
    // One image per variant of the format, composed from the autotile's corner pieces.
    std::vector<platform::image::PixelImagePtr> createAutotileAnimations(const platform::image::PixelImage& image,
                                                                         const AutotileFormat& format) const;
    // Advances the frame clock by at most one frame; nothing while the game is paused.
    void update(double elapsed);
};

using TilePtr = std::shared_ptr<Tile>;

} // namespace zorvane::models::scene
