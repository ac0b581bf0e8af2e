/*
 * Manages a tile's own images and its frame clock. An autotile creates one child tile per variant
 * of its format; loading reads one image and either takes it as an animation strip or composes a
 * strip per variant from its corner pieces. Each strip is then given one rectangle per frame in
 * data, which the tile layer draws from. The clock runs on the autotile and is copied to the
 * variants. All tiles share the scratch rectangle dummyRect, so two compositions must not run at
 * once.
 */
#include "zorvane/models/scene/Tile.h"

#include <cmath>

#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/TileImages.h"
#include "zorvane/Engine.h"
#include "zorvane/models/scene/Tileset.h"

namespace zorvane::models::scene {

// Null durations become an empty list, so the other methods can read the size without a null test.
// The variants are made with a null format, so they have no variants of their own and the
// construction ends there.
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
    // This comes after the variants are made, because an autotile's graphics are handed on to
    // them.
    if (parent && parent->isAtlasActive()) loadGraphics();
    updateSource = false;
    currFrame = 0;
    currTime = 0;
}

platform::geom::Rectangle Tile::dummyRect{};

platform::geom::Rectangle Tile::getSource(int32_t width, int32_t height) const
{
    const double s = Engine::SCALE;
    // Frames lie side by side in one row: at scale 2, frame 3 of a 32-wide tile starts at x 192.
    return {s * width * currFrame, 0.0, s * width, s * height};
}

platform::geom::Rectangle& Tile::sourceRect(const Corners::Point& point, int32_t frameOffset)
{
    // The piece's width and height must already be in dummyRect, where createAutotileAnimations
    // puts them. With 16 x 16 pieces, point (3, 1) and offset 128 give x 176 and y 16.
    dummyRect.x = frameOffset + point.x * dummyRect.width;
    dummyRect.y = point.y * dummyRect.height;
    return dummyRect;
}

void Tile::loadGraphics()
{
    // A plain static tile has no image to load, while an autotile needs one even with a single
    // frame.
    if (durations->size() <= 1 && !autotileFormat) return;
    auto image = loadAssetImage("assets/graphics/" + Engine::IMG_BASE + "/tileset-" +
                                std::to_string(parent ? parent->ID : 0) + "-" + std::to_string(tileID) + ".png");
    if (autotileFormat) {
        if (!image) return; // the variants keep what they had
        auto variants = createAutotileAnimations(*image, *autotileFormat);
        // Fewer images than variants may come back, or none, so the loop stops at the shorter of
        // the two lists.
        for (size_t i = 0; i < variants.size() && i < autotiles.size(); ++i) autotiles[i]->loadAnimationPixels(variants[i]);
        return;
    }
    loadAnimationPixels(image);
}

void Tile::unloadGraphics()
{
    pixels.reset();
    data.reset();
    for (auto& variant : autotiles) variant->unloadGraphics();
}

void Tile::loadAnimationPixels(platform::image::PixelImagePtr image)
{
    // A missing image leaves the earlier pixels and sheet in place.
    if (!image) return;
    pixels = std::move(image);
    data = std::make_shared<platform::display::Tileset>(pixels);
    const double s = Engine::SCALE;
    const double tw = parent ? parent->tileWidth : 0;
    const double th = parent ? parent->tileHeight : 0;
    // Rectangle i belongs to frame i, so the layer can use currFrame directly as the id in this
    // sheet.
    for (size_t i = 0; i < durations->size(); ++i) data->addRect({s * double(i) * tw, 0.0, s * tw, s * th});
}

std::vector<platform::image::PixelImagePtr> Tile::createAutotileAnimations(const platform::image::PixelImage& image,
                                                                           const AutotileFormat& format) const
{
    std::vector<platform::image::PixelImagePtr> result;
    const int n = static_cast<int>(durations->size());
    if (n <= 0 || format.tilesAcross <= 0 || format.tilesDown <= 0) {
        lang::trace("Error: autotile " + std::to_string(tileID) + " has no frames or a format without sub-tiles.");
        return result;
    }
    // The image holds n frames side by side, each tilesAcross sub-tiles wide: 384 pixels with 2
    // frames and 6 sub-tiles across give w = 32 and hw = 16.
    const int w = static_cast<int>(double(image.width()) / n / format.tilesAcross);
    const int h = static_cast<int>(double(image.height()) / format.tilesDown);
    const int hw = static_cast<int>(w * 0.5);
    const int hh = static_cast<int>(h * 0.5);
    if (w <= 0 || h <= 0) {
        lang::trace("Error: the image of autotile " + std::to_string(tileID) + " is too small for its format.");
        return result;
    }
    dummyRect.width = hw;
    dummyRect.height = hh;
    // The lambda returns a copy, so a piece keeps its values when the next call overwrites
    // dummyRect.
    auto piece = [](const Corners::Point& p, int offset) { return sourceRect(p, offset); };
    for (const CornersPtr& c : format.animCorners) {
        // The variant becomes a strip of n tiles in one row, the layout loadAnimationPixels cuts
        // into frames.
        auto variant = platform::image::PixelImage::create(n * w, h, true, 0xFFFFFFFF);
        if (!variant) break;
        for (int k = 0; k < n; ++k) {
            // The source advances by a whole frame of sub-tiles while the target advances by one
            // tile: with w = 32 and 6 across, frame 1 is read from x 192 and written at x 32.
            const int o = k * w * format.tilesAcross;
            const double x0 = k * w;
            variant->copyPixels(image, piece(c->tl, o), {x0, 0});
            variant->copyPixels(image, piece(c->tr, o), {x0 + hw, 0});
            variant->copyPixels(image, piece(c->br, o), {x0 + hw, double(hh)});
            variant->copyPixels(image, piece(c->bl, o), {x0, double(hh)});
        }
        result.push_back(variant);
    }
    return result;
}

void Tile::update(double elapsed)
{
    if (durations->size() == 1 || Engine::paused) return;
    currTime += static_cast<int32_t>(std::floor(elapsed));
    const int32_t frames = static_cast<int32_t>(durations->size());
    // A frame outside the list counts as lasting 0 ms instead of being read out of bounds.
    const int32_t duration = currFrame >= 0 && currFrame < frames ? (*durations)[currFrame] : 0;
    if (currTime > duration) {
        // The surplus carries over to the next frame: with a duration of 100, a clock at 90 plus
        // 16 ms moves on with 6 left.
        currTime -= duration;
        currFrame = currFrame + 1 >= frames ? 0 : currFrame + 1;
        // Tells TileLayer::draw to replace the source rectangle it has cached for this tile.
        updateSource = true;
    }
    // Only the autotile is on the engine's list of animated tiles; its variants show its frame.
    for (auto& variant : autotiles) {
        variant->currFrame = currFrame;
        variant->currTime = currTime;
    }
}

} // namespace zorvane::models::scene
