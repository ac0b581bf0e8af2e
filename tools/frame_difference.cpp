// Compares two screenshots of the program:
//   frame_difference <first.png> <second.png> <largest share of pixels that may differ, 0 to 1>
// A pixel of either image differs when the other has no pixel within SHIFT pixels of its place
// whose colour channels are all within a tenth of full scale of its own. Two runs of the program
// on the same data then differ only where the title's random motes fall, a few thousandths of the
// frame, though its button breathes and the film frame jitters; a frame of another scene, a
// loading screen or a blank one differs in most of its pixels. Prints the share and exits with 1 when it is larger than
// allowed or the sizes differ, 2 when an image cannot be read or the arguments are wrong.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image/ImageCodec.h"

namespace {

constexpr int CHANNEL_TOLERANCE = 25;
// The title's button breathes by several pixels a side, and the film frame jitters.
constexpr int SHIFT = 8;

bool closeColours(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > CHANNEL_TOLERANCE) return false;
    }
    return true;
}

// The pixels of `image` that `other` has nowhere near their place.
long unmatched(const platform::image::PixelImage& image, const platform::image::PixelImage& other)
{
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t pixel = image.getPixel32(x, y);
            // Most pixels have their match in place: that look saves the search around it.
            bool found = closeColours(pixel, other.getPixel32(x, y));
            for (int dy = -SHIFT; dy <= SHIFT && !found; ++dy) {
                for (int dx = -SHIFT; dx <= SHIFT && !found; ++dx) {
                    const int ox = x + dx, oy = y + dy;
                    found = ox >= 0 && oy >= 0 && ox < other.width() && oy < other.height() && closeColours(pixel, other.getPixel32(ox, oy));
                }
            }
            if (!found) ++count;
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <first.png> <second.png> <largest share that may differ>\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const double allowed = std::strtod(argv[3], &end);
    if (end == argv[3] || *end != '\0' || !(allowed >= 0 && allowed <= 1)) {
        std::fprintf(stderr, "the share must be a number from 0 to 1, not %s\n", argv[3]);
        return 2;
    }
    const auto first = platform::image::loadImageFile(argv[1]);
    const auto second = platform::image::loadImageFile(argv[2]);
    if (!first || !second) return 2;
    if (first->width() != second->width() || first->height() != second->height()) {
        std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], first->width(), first->height(), argv[2], second->width(),
                    second->height());
        return 1;
    }
    const long differing = std::max(unmatched(*first, *second), unmatched(*second, *first));
    const double share = static_cast<double>(differing) / (static_cast<double>(first->width()) * first->height());
    std::printf("%.4f of the pixels differ (at most %.4f allowed)\n", share, allowed);
    return share <= allowed ? 0 : 1;
}
