// Measures how much of a region of a screenshot shows one colour:
//   region_colour <image.png> <x> <y> <width> <height> <rrggbb>
// A pixel counts when each of its colour channels is within a tenth of full scale of the given
// colour's. Prints the share of the region's pixels that count, clipped to the image, and exits
// with 0; 2 when the image cannot be read, the region lies outside it or the arguments are wrong.
// A check then asks for a share its picture shows and a blank or another frame does not.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image/ImageCodec.h"

namespace {

constexpr int CHANNEL_TOLERANCE = 25;

bool readNumber(const char* text, int base, long& number)
{
    char* end = nullptr;
    number = std::strtol(text, &end, base);
    return end != text && *end == '\0' && number >= 0 && number <= 0xFFFFFF;
}

} // namespace

int main(int argc, char** argv)
{
    long x = 0, y = 0, width = 0, height = 0, colour = 0;
    if (argc != 7 || !readNumber(argv[2], 10, x) || !readNumber(argv[3], 10, y) || !readNumber(argv[4], 10, width) ||
        !readNumber(argv[5], 10, height) || !readNumber(argv[6], 16, colour) || std::string(argv[6]).size() != 6) {
        std::fprintf(stderr, "usage: %s <image.png> <x> <y> <width> <height> <rrggbb>\n", argv[0]);
        return 2;
    }
    const auto image = platform::image::loadImageFile(argv[1]);
    if (!image) return 2;
    const long right = std::min<long>(x + width, image->width()), bottom = std::min<long>(y + height, image->height());
    if (x >= right || y >= bottom) {
        std::fprintf(stderr, "the region lies outside the %dx%d image\n", image->width(), image->height());
        return 2;
    }
    long matching = 0;
    for (long py = y; py < bottom; ++py) {
        for (long px = x; px < right; ++px) {
            const uint32_t pixel = image->getPixel32(static_cast<int>(px), static_cast<int>(py));
            bool close = true;
            for (int shift = 0; shift <= 16; shift += 8) {
                const long a = (pixel >> shift) & 0xFFu, b = (colour >> shift) & 0xFF;
                close = close && std::labs(a - b) <= CHANNEL_TOLERANCE;
            }
            if (close) ++matching;
        }
    }
    std::printf("%.4f\n", static_cast<double>(matching) / static_cast<double>((right - x) * (bottom - y)));
    return 0;
}
