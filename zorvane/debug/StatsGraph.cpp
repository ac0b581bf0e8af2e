/*
 * Keeps a small pixel grid row by row in one array, for a graph that grows at its right edge. A
 * new sample takes a scroll, a fill of the last column and then its points.
 */
#include "zorvane/debug/StatsGraph.h"

#include <algorithm>
#include <cassert>

namespace zorvane::debug {

StatsGraph::StatsGraph(int32_t width, int32_t height, int32_t colour)
    : columns(width), rows(height), pixels(static_cast<std::size_t>(width * height), colour)
{
    assert(width > 0 && height > 0);
}

int32_t StatsGraph::pixel(int32_t x, int32_t y) const
{
    assert(x >= 0 && x < columns && y >= 0 && y < rows);
    return pixels[static_cast<std::size_t>(y * columns + x)];
}

void StatsGraph::setPixel(int32_t x, int32_t y, int32_t colour)
{
    if (x < 0 || x >= columns || y < 0 || y >= rows) return;
    pixels[static_cast<std::size_t>(y * columns + x)] = colour;
}

void StatsGraph::fillColumn(int32_t x, int32_t colour)
{
    for (int32_t y = 0; y < rows; ++y) setPixel(x, y, colour);
}

void StatsGraph::scrollLeft()
{
    for (int32_t y = 0; y < rows; ++y) {
        auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * columns);
        // Source and target overlap, which a forward copy allows because the target starts first.
        // A single column copies nothing.
        std::copy(row + 1, row + columns, row);
    }
}

} // namespace zorvane::debug
