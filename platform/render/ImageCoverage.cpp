/*
 * Splits an image into square tiles and marks, at construction, those a smoothed draw could show
 * something from; later questions are answered from the marks without reading pixels again. Both
 * rectangle queries share one walk, which joins neighbouring marked tiles of a row into runs and
 * trims them to the rectangle. One query collects the runs, the other sums their areas.
 */
#include "platform/render/ImageCoverage.h"

#include <algorithm>

namespace platform::render {

// Rounding up gives a partly filled last tile its own column or row: a width of 33 makes (33 + 15)
// / 16 = 3 columns. The initialisers need width, height, columns, rows and tiles to stay declared
// in that order.
ImageCoverage::ImageCoverage(const image::PixelImage& image)
    : width(image.width()), height(image.height()), columns((width + TILE - 1) / TILE),
      rows((height + TILE - 1) / TILE), tiles(size_t(columns) * size_t(rows), !image.transparent())
{
    if (!image.transparent()) {
        shownTiles = columns * rows;
        return;
    }
    std::span<const uint32_t> pixels = image.pixels();
    if (pixels.empty())
        return;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &pixels[size_t(y) * size_t(width)];
        // A pixel with alpha shows in its own tile and in those its neighbours lie in.
        int firstRow = std::max(0, y - 1) / TILE, lastRow = std::min(height - 1, y + 1) / TILE;
        for (int column = 0; column < columns; ++column) {
            // The span reaches one pixel past the tile on both sides, `to` being exclusive: in a
            // wide image column 1 tests pixels 15 to 32.
            int from = std::max(0, column * TILE - 1), to = std::min(width, column * TILE + TILE + 1);
            bool marked = true;
            for (int r = firstRow; r <= lastRow; ++r)
                marked = marked && shown(column, r);
            // Scanning could add nothing once each tile this pixel row touches is marked.
            if (marked)
                continue;
            bool any = std::any_of(row + from, row + to, [](uint32_t pixel) { return (pixel >> 24) != 0; });
            if (!any)
                continue;
            for (int r = firstRow; r <= lastRow; ++r)
                tiles[size_t(r) * size_t(columns) + size_t(column)] = true;
        }
    }
    shownTiles = int(std::count(tiles.begin(), tiles.end(), true));
}

template <class Visit>
void ImageCoverage::forEachRun(const geom::Rectangle& source, Visit visit) const
{
    geom::Rectangle within = source.intersection({0, 0, double(width), double(height)});
    if (within.isEmpty() || shownTiles == 0)
        return;
    // Right and bottom edges are exclusive, hence the minus one: an edge at 32 ends in column 1,
    // not in column 2, which may not exist.
    int left = int(within.x) / TILE, right = (int(within.right()) - 1) / TILE;
    int top = int(within.y) / TILE, bottom = (int(within.bottom()) - 1) / TILE;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (!shown(column, row))
                continue;
            int end = column;
            while (end + 1 <= right && shown(end + 1, row))
                ++end;
            geom::Rectangle run{double(column * TILE), double(row * TILE), double((end - column + 1) * TILE),
                                double(TILE)};
            visit(run.intersection(within));
            column = end;
        }
    }
}

std::vector<geom::Rectangle> ImageCoverage::shownParts(const geom::Rectangle& source) const
{
    std::vector<geom::Rectangle> parts;
    forEachRun(source, [&](const geom::Rectangle& part) { parts.push_back(part); });
    return parts;
}

double ImageCoverage::shownShare(const geom::Rectangle& source) const
{
    double area = 0.0;
    forEachRun(source, [&](const geom::Rectangle& part) { area += part.width * part.height; });
    // The divisor is the unclipped source, so area outside the image counts as not shown, and an
    // empty source gives 0 instead of a division by zero.
    double whole = source.width * source.height;
    return whole > 0.0 ? area / whole : 0.0;
}

} // namespace platform::render
