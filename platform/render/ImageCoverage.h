#pragma once

#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"

#include <vector>

namespace platform::render {

// Which square tiles of an image can show anything, found once per version of its pixels so
// that a renderer can leave out what is fully transparent. A tile counts as shown when a pixel
// in it or next to it has any alpha: a smoothed draw blends each pixel with its neighbours,
// so leaving out the other tiles changes no pixel of the result.
class ImageCoverage {
public:
    static constexpr int TILE = 16; // image pixels on a side

    ImageCoverage() = default;
    explicit ImageCoverage(const image::PixelImage& image);

    // No pixel has any alpha.
    bool empty() const { return shownTiles == 0; }
    // The parts of `source` (whole image pixels within the image) that can show anything, as
    // rectangles that do not overlap, row runs of shown tiles, top to bottom.
    std::vector<geom::Rectangle> shownParts(const geom::Rectangle& source) const;
    // The share of `source` that those parts cover, 0..1.
    double shownShare(const geom::Rectangle& source) const;

private:
    bool shown(int column, int row) const { return tiles[size_t(row) * size_t(columns) + size_t(column)]; }
    template <class Visit>
    void forEachRun(const geom::Rectangle& source, Visit visit) const;

    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    int shownTiles = 0;
    std::vector<bool> tiles; // row by row
};

} // namespace platform::render
