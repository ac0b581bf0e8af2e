#include "tools/builder/Pictures.h"

#include <algorithm>

namespace tools::builder {

namespace {

// Sizes beyond any image are clamped so the conversion stays defined; fitsOneImage() refuses them.
int scaled(int32_t pixels, double scale) { return static_cast<int>(std::clamp(scale * pixels, -1e6, 1e6)); }

// Darkens each colour channel by `percent`, keeping alpha.
uint32_t shade(uint32_t argb, int percent)
{
    uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (argb >> shift) & 0xFFu;
        out |= (channel * static_cast<uint32_t>(100 - percent) / 100u) << shift;
    }
    return out;
}

void drawPanel(platform::image::PixelImage& image, int x, int y, int w, int h, uint32_t colour, int index, int count)
{
    image.fillRect({double(x), double(y), double(w), double(h)}, colour);
    const uint32_t edge = shade(colour, 50);
    image.fillRect({double(x), double(y), double(w), 1}, edge);
    image.fillRect({double(x), double(y + h - 1), double(w), 1}, edge);
    image.fillRect({double(x), double(y), 1, double(h)}, edge);
    image.fillRect({double(x + w - 1), double(y), 1, double(h)}, edge);
    if (count > 1) {
        const int barWidth = std::max(1, w / count);
        image.fillRect({double(x + index * barWidth), double(y + h / 2), double(barWidth), double(std::max(1, h / 4))}, 0xFFFFFFFFu);
    }
}

ImagePtr framesImage(int across, int down, int frameWidth, int frameHeight, int count, uint32_t colour)
{
    if (!fitsOneImage(across, down, frameWidth, frameHeight)) return nullptr;
    auto image = platform::image::PixelImage::create(across * frameWidth, down * frameHeight, true, 0);
    if (!image) return nullptr;
    for (int i = 0; i < std::min(count, across * down); ++i) {
        drawPanel(*image, (i % across) * frameWidth, (i / across) * frameHeight, frameWidth, frameHeight, colour, i, count);
    }
    return image;
}

} // namespace

bool fitsOneImage(int32_t across, int32_t down, int32_t cellWidth, int32_t cellHeight)
{
    using platform::image::PixelImage;
    return across >= 1 && down >= 1 && cellWidth >= 1 && cellHeight >= 1 && int64_t{across} * cellWidth <= PixelImage::MAX_SIDE &&
           int64_t{down} * cellHeight <= PixelImage::MAX_SIDE;
}

ImagePtr spriteStrip(const Animation& a, double scale)
{
    if (a.across < 1 || a.down < 1) return nullptr;
    return framesImage(a.across, a.down, scaled(a.width / a.across, scale), scaled(a.height / a.down, scale), a.numFrames,
                       a.colour);
}

ImagePtr tilesetSheet(const Tileset& t, double scale)
{
    const int w = scaled(t.tileWidth, scale), h = scaled(t.tileHeight, scale);
    if (!fitsOneImage(t.across, t.down, w, h)) return nullptr;
    auto image = platform::image::PixelImage::create(t.across * w, t.down * h, true, 0);
    if (!image) return nullptr;
    for (int i = 0; i < t.across * t.down; ++i) {
        drawPanel(*image, (i % t.across) * w, (i / t.across) * h, w, h, shade(t.colour, (i * 7) % 40), 0, 1);
    }
    return image;
}

ImagePtr animatedTileStrip(const Tileset& t, const Tile& tile, double scale)
{
    const int frames = static_cast<int>(tile.durations.size());
    return framesImage(frames, 1, scaled(t.tileWidth, scale), scaled(t.tileHeight, scale), frames, t.colour);
}

ImagePtr backgroundFrame(const Background& b, int frame, double scale)
{
    return framesImage(1, 1, scaled(b.width, scale), scaled(b.height, scale), 1, shade(b.colour, (frame * 10) % 50));
}

} // namespace tools::builder
