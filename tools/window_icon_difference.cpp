// Compares the icon a window carries with the picture it was made from:
//   window_icon_difference <icon.png> <property.txt>
// property.txt holds the window's _NET_WM_ICON as numbers, as
//   xprop -id <window> -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON
// prints it: width, height, then width x height pixels of straight 0xAARRGGBB, for each icon the
// window carries. The icon of the picture's size is compared pixel by pixel: a pixel differs when
// an alpha, or for a pixel that is not wholly transparent a colour channel, is more than a tenth
// of full scale away. A window manager's own icon, a blank one or another picture differs in most
// pixels. Prints the share and exits with 1 when more than 1 % differ or no icon has that size, 2
// when a file cannot be read or the arguments are wrong.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace {

constexpr int CHANNEL_TOLERANCE = 25;
constexpr double ALLOWED_SHARE = 0.01;

// Every number after the property's "=", whatever separates them; nothing when there is none.
std::vector<unsigned long> propertyNumbers(const std::string& text)
{
    std::vector<unsigned long> numbers;
    const auto equals = text.find('=');
    if (equals == std::string::npos) return numbers;
    const char* at = text.c_str() + equals + 1;
    while (*at) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(at, &end, 0);
        if (end == at) {
            ++at;
            continue;
        }
        numbers.push_back(number);
        at = end;
    }
    return numbers;
}

bool samePixel(uint32_t a, uint32_t b)
{
    const auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); };
    if (std::abs(channel(a, 24) - channel(b, 24)) > CHANNEL_TOLERANCE) return false;
    if (channel(a, 24) == 0 && channel(b, 24) == 0) return true;
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(channel(a, shift) - channel(b, shift)) > CHANNEL_TOLERANCE) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon.png> <property.txt>\n", argv[0]);
        return 2;
    }
    const auto picture = platform::image::loadImageFile(argv[1]);
    std::ifstream file(argv[2]);
    if (!picture || !file) {
        std::fprintf(stderr, "cannot read %s\n", picture ? argv[2] : argv[1]);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::vector<unsigned long> numbers = propertyNumbers(text);
    std::size_t at = 0;
    while (at + 2 <= numbers.size()) {
        const unsigned long width = numbers[at], height = numbers[at + 1];
        const std::size_t pixels = width * height;
        if (pixels == 0 || pixels > numbers.size() - at - 2) break;
        if (static_cast<int>(width) == picture->width() && static_cast<int>(height) == picture->height()) {
            long differing = 0;
            for (int y = 0; y < picture->height(); ++y) {
                for (int x = 0; x < picture->width(); ++x) {
                    const auto shown = static_cast<uint32_t>(numbers[at + 2 + static_cast<std::size_t>(y) * width + x]);
                    if (!samePixel(shown, picture->getPixel32(x, y))) ++differing;
                }
            }
            const double share = static_cast<double>(differing) / static_cast<double>(pixels);
            std::printf("%.4f of the icon's pixels differ from %s (at most %.4f allowed)\n", share, argv[1], ALLOWED_SHARE);
            return share <= ALLOWED_SHARE ? 0 : 1;
        }
        at += 2 + pixels;
    }
    std::printf("the window carries no %dx%d icon\n", picture->width(), picture->height());
    return 1;
}
