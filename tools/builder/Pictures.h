#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/image/PixelImage.h"
#include "tools/builder/GameDescription.h"

// Placeholder art drawn from a resource's colour at one asset scale. A sprite frame shows its
// animation's look (ArtLooks.h: a panel unless it says a block, a coin-like disc, a spike row, a
// figure ...) and its label in the DejaVu face; tiles and backgrounds are panels. The frames of
// an animation differ by a mark that moves with the frame index. Sizes follow the engine's
// cutting rule: a frame is trunc(scale x frame width) by trunc(scale x frame height) pixels.
namespace tools::builder {

using ImagePtr = std::shared_ptr<platform::image::PixelImage>;

// Whether an image of across x down cells of that size can exist; checked in 64 bits, since
// a description may hold any sizes.
bool fitsOneImage(int32_t across, int32_t down, int32_t cellWidth, int32_t cellHeight);

// The looks an animation may name.
const std::vector<std::string>& artLooks();
// The icons an animation may lay over its look.
const std::vector<std::string>& artIcons();

// A strip of `across` x `down` frames; null when the animation has no pixels at this scale or
// its label's font cannot be read.
ImagePtr spriteStrip(const Animation& animation, double scale);
// The part of `image` that holds its drawn pixels (any alpha above 0), with a see-through pixel
// around them where the image has one (withSeeThroughEdges), and where it lies in the image with
// the image's size; a 1 x 1 see-through part at (0, 0) for an image with none drawn.
struct TrimmedImage {
    ImagePtr image;
    platform::image::PictureCanvas canvas{};
};
TrimmedImage trimmedImage(const platform::image::PixelImage& image);
// The sheet: across x down cells of the tile size, cell i shaded by i.
ImagePtr tilesetSheet(const Tileset& tileset, double scale);
// An animated tile's own frames, laid left to right one tile width apart.
ImagePtr animatedTileStrip(const Tileset& tileset, const Tile& tile, double scale);
ImagePtr backgroundFrame(const Background& background, int frame, double scale);
// White, opaque inside an ellipse over the middle 70 % and fading to clear at the border.
ImagePtr softMask(const DataImage& image);

} // namespace tools::builder
