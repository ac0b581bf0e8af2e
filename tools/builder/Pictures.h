#pragma once
#include <memory>

#include "platform/image/PixelImage.h"
#include "tools/builder/GameDescription.h"

// Placeholder art drawn from a resource's colour at one asset scale: every frame is a filled,
// outlined panel with a bar whose place moves with the frame index, so the frames of an
// animation can be told apart. Sizes follow the engine's cutting rule: a frame is
// trunc(scale x frame width) by trunc(scale x frame height) pixels.
namespace tools::builder {

using ImagePtr = std::shared_ptr<platform::image::PixelImage>;

// Whether an image of across x down cells of that size can exist; checked in 64 bits, since
// a description may hold any sizes.
bool fitsOneImage(int32_t across, int32_t down, int32_t cellWidth, int32_t cellHeight);

// A strip of `across` x `down` frames; null when the animation has no pixels at this scale.
ImagePtr spriteStrip(const Animation& animation, double scale);
// The sheet: across x down cells of the tile size, cell i shaded by i.
ImagePtr tilesetSheet(const Tileset& tileset, double scale);
// An animated tile's own frames, laid left to right one tile width apart.
ImagePtr animatedTileStrip(const Tileset& tileset, const Tile& tile, double scale);
ImagePtr backgroundFrame(const Background& background, int frame, double scale);

} // namespace tools::builder
