#pragma once

#include <cstdint>
#include <vector>

namespace zorvane::debug {

// The overlay's scrolling graph: opaque 0xRRGGBB pixels, row 0 at the top.
class StatsGraph {
public:
    StatsGraph(int32_t width, int32_t height, int32_t colour);

    int32_t width() const { return columns; }
    int32_t height() const { return rows; }
    int32_t pixel(int32_t x, int32_t y) const;
    // Outside the graph nothing is drawn.
    void setPixel(int32_t x, int32_t y, int32_t colour);
    void fillColumn(int32_t x, int32_t colour);
    // Moves the content one pixel to the left; the rightmost column keeps its pixels.
    void scrollLeft();

private:
    int32_t columns;
    int32_t rows;
    std::vector<int32_t> pixels;
};

} // namespace zorvane::debug
