#include "tools/builder/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "tools/builder/ArtLooks.h"

namespace tools::builder {

namespace {

// The plate leaves a margin of 1/24 of the icon (2 pixels at 48), as the theme's icons do, and
// its rim is a 32nd of the icon thick, one pixel at least.
constexpr double PLATE_MARGIN = 1.0 / 24;
constexpr double CORNER = 0.2;
constexpr double FIGURE = 0.72;
constexpr int SUBSAMPLES = 4;

// Whether a point lies inside the square from `inset` to `side - inset` with corners rounded
// by `radius`.
bool insideRounded(double x, double y, double side, double inset, double radius)
{
    const double low = inset + radius, high = side - inset - radius;
    const double dx = std::max({low - x, 0.0, x - high}), dy = std::max({low - y, 0.0, y - high});
    if (x < inset || y < inset || x > side - inset || y > side - inset) return false;
    return dx * dx + dy * dy <= radius * radius;
}

uint32_t mix(uint32_t a, uint32_t b, double share)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * share)) << shift;
    }
    return out;
}

// The plate's edges are smoothed by coverage, counted on a grid of points in each pixel: a
// rounded corner drawn pixel by pixel shows steps at every size.
void drawPlate(platform::image::PixelImage& image, uint32_t colour)
{
    const double side = image.width();
    const double inset = std::round(side * PLATE_MARGIN), rim = std::max(1.0, std::floor(side / 32));
    const double radius = side * CORNER;
    const uint32_t edge = shade(colour, 35);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int covered = 0, filled = 0;
            for (int sy = 0; sy < SUBSAMPLES; ++sy) {
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    const double px = x + (sx + 0.5) / SUBSAMPLES, py = y + (sy + 0.5) / SUBSAMPLES;
                    if (!insideRounded(px, py, side, inset, radius)) continue;
                    ++covered;
                    if (insideRounded(px, py, side, inset + rim, radius - rim)) ++filled;
                }
            }
            if (covered == 0) continue;
            const uint32_t alpha = static_cast<uint32_t>(std::lround(255.0 * covered / (SUBSAMPLES * SUBSAMPLES)));
            image.setPixel32(x, y, alpha << 24 | mix(edge, colour, double(filled) / covered));
        }
    }
}

} // namespace

const std::vector<int>& iconSizes()
{
    static const std::vector<int> sizes = {48, 64, 128, 256};
    return sizes;
}

const std::vector<int>& homeScreenIconSizes()
{
    static const std::vector<int> sizes = {192, 512};
    return sizes;
}

const Animation* iconAnimation(const Game& game)
{
    if (!game.icon) return nullptr;
    auto sprite = std::find_if(game.sprites.begin(), game.sprites.end(), [&](const Sprite& s) { return s.id == game.icon->sprite; });
    if (sprite == game.sprites.end()) return nullptr;
    auto found = std::find_if(sprite->animations.begin(), sprite->animations.end(),
                              [&](const Animation& a) { return a.id == game.icon->animation; });
    return found == sprite->animations.end() ? nullptr : &*found;
}

std::string iconFile(int size) { return "icons/" + std::to_string(size) + "x" + std::to_string(size) + ".png"; }

ImagePtr iconImage(const Animation& animation, const GameIcon& icon, int size)
{
    if (animation.across < 1 || animation.down < 1) return nullptr;
    const int frameWidth = animation.width / animation.across, frameHeight = animation.height / animation.down;
    if (frameWidth < 1 || frameHeight < 1) return nullptr;
    auto image = platform::image::PixelImage::create(size, size, true, 0);
    if (!image) return nullptr;
    drawPlate(*image, icon.colour);
    // The frame is drawn at the scale that makes its longer side fill its share of the icon.
    const double scale = size * FIGURE / std::max(frameWidth, frameHeight);
    ImagePtr strip = spriteStrip(animation, scale);
    if (!strip) return nullptr;
    const int width = static_cast<int>(scale * frameWidth), height = static_cast<int>(scale * frameHeight);
    image->copyPixels(*strip, {0.0, 0.0, double(width), double(height)}, {double((size - width) / 2), double((size - height) / 2)},
                      nullptr, {}, true);
    return image;
}

} // namespace tools::builder
