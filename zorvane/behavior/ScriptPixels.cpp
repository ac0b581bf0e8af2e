// The pixel operations of the script API: resizing, drawing onto images, clearing and masks,
// fills, filters, single pixels, flips, and the text form of images.
#include "zorvane/behavior/Script.h"

#include "platform/geom/BlendMode.h"
#include "platform/render/software/ImageDrawing.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"
#include "zorvane/utils/Base64.h"
#include "zorvane/utils/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace zorvane::behavior {

using lang::Value;
using platform::geom::Rectangle;
using platform::image::PixelImage;

namespace {

// Changes and converts images for scripts, on pixels held as 32-bit values with alpha in the top
// byte. Methods that take a position turn it from script units into device pixels before using it.
// Those that write through mutablePixels call touch once they are done; the others hand the work
// to the image, the renderer or the font. imageToText and imageFromText are a pair that share one
// text layout. registerPixelApi binds the operations by name and supplies some of the arguments a
// script leaves out.
constexpr uint32_t CLEAR_PIXEL = 0x00000000;
// Serves twice: as the bits that opaque sets and, cast to int32_t, as the colour used when a
// script gives none to fillImage or imageSwapColor.
constexpr uint32_t OPAQUE = 0xFF000000;
constexpr int NORMAL_BLEND_MODE = 10;

// Sets the alpha byte to full whatever the script passed: 0x00FF0000 becomes 0xFFFF0000. The cast
// comes first so that the OR works on unsigned bits.
uint32_t opaque(int32_t color) { return static_cast<uint32_t>(color) | OPAQUE; }

// The operations below need an image; a missing one is reported, never followed.
bool missingImage(const Script::ImageRef& image, const char* operation)
{
    if (image) return false;
    lang::trace(std::string(operation) + ": no image");
    return true;
}

// Where an image of size W x H and a mask of w x h placed at (x, y) overlap: the rectangle in
// the image, and the mask's corner that lands on its top-left.
struct Overlap {
    int imageX, imageY, maskX, maskY, width, height;
};

// Clips the placed mask to the image. For a 10 x 10 image and a 4 x 4 mask at (-1, 8), columns 0
// to 2 and rows 8 to 9 are covered: image corner (0, 8), mask corner (1, 0), size 3 x 2.
Overlap overlapOf(const PixelImage& image, const PixelImage& mask, int x, int y)
{
    // In 64 bits: a script's position may lie anywhere in the 32-bit range. An empty overlap
    // comes out with no width or height and is never read.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + mask.width(), image.width());
    const int64_t bottom = std::min<int64_t>(int64_t(y) + mask.height(), image.height());
    if (right <= left || bottom <= top) return {0, 0, 0, 0, 0, 0};
    return {int(left), int(top), int(left - x), int(top - y), int(right - left), int(bottom - top)};
}

// Calls write(imagePixel, maskPixel) over the overlap and publishes the change.
template <class Write>
void overMask(PixelImage& image, const PixelImage& mask, int x, int y, Write write)
{
    const Overlap o = overlapOf(image, mask, x, y);
    // Leaves before touch, so an image the mask misses is not marked as changed.
    if (o.width < 1 || o.height < 1) return;
    auto pixels = image.mutablePixels();
    auto maskPixels = mask.pixels();
    for (int row = 0; row < o.height; ++row) {
        for (int col = 0; col < o.width; ++col) {
            uint32_t& p = pixels[std::size_t(o.imageY + row) * std::size_t(image.width()) + std::size_t(o.imageX + col)];
            const uint32_t m = maskPixels[std::size_t(o.maskY + row) * std::size_t(mask.width()) + std::size_t(o.maskX + col)];
            write(p, m);
        }
    }
    image.touch();
}

// The leading decimal integer of a size field; 0 when there is none. Stops growing once it is
// past any size an image may have, so no text can overflow it.
int64_t sizeField(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Later digits are still stepped over but no longer added; the value is by then above
        // MAX_PIXELS and stays there.
        if (value <= PixelImage::MAX_PIXELS) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void mirror(PixelImage& image, bool horizontal)
{
    auto pixels = image.mutablePixels();
    const auto w = std::size_t(image.width());
    const auto h = std::size_t(image.height());
    if (horizontal) {
        for (std::size_t row = 0; row < h; ++row) std::reverse(pixels.begin() + long(row * w), pixels.begin() + long((row + 1) * w));
    } else {
        // Half the rows are enough, as each swap settles two; going further would swap them back.
        // With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
        for (std::size_t row = 0; row < h / 2; ++row) {
            std::swap_ranges(pixels.begin() + long(row * w), pixels.begin() + long((row + 1) * w),
                             pixels.begin() + long((h - 1 - row) * w));
        }
    }
    image.touch();
}

} // namespace

Script::ImageRef Script::resizeImage(const ImageRef& image, double xScale, double yScale, bool smoothing)
{
    if (missingImage(image, "resizeImage")) return nullptr;
    // The result is a new image and the source is left as it is. A 64 x 32 image at 0.5 gives 32 x
    // 16; these scales are not autoscaled, unlike the positions in other methods.
    auto resized = PixelImage::create(api::toInt32(Value(xScale * image->width())),
                                      api::toInt32(Value(yScale * image->height())), true, CLEAR_PIXEL);
    if (!resized) return nullptr;
    platform::geom::Matrix scale;
    scale.scale(xScale, yScale);
    platform::render::software::drawToImage(*resized, image, {.matrix = scale, .smoothing = smoothing});
    return resized;
}

void Script::drawImageOnImage(const ImageRef& source, const ImageRef& target, int32_t x, int32_t y,
                              std::optional<int32_t> blendMode)
{
    x = api::autoscaled(x);
    y = api::autoscaled(y);
    if (!source || !target) return;
    // An absent blend mode does not equal 10, so it takes the renderer path below, as do the other
    // codes.
    if (blendMode == NORMAL_BLEND_MODE) {
        // A straight copy at whole device pixels, laid over the target by its alpha.
        target->copyPixels(*source, source->rect(), {double(x), double(y)}, nullptr, {}, true);
        return;
    }
    // A code without a matching mode ends as Normal, the same as no code at all.
    const auto mode = blendMode ? platform::geom::blendModeFromCode(*blendMode) : std::nullopt;
    platform::render::software::drawToImage(*target, source,
                                            {.matrix = platform::geom::Matrix::translation(x, y),
                                             .blendMode = mode.value_or(platform::geom::BlendMode::Normal)});
}

void Script::drawTextOnImage(const ImageRef& image, const std::string& text, int32_t x, int32_t y,
                             const std::shared_ptr<models::Font>& font)
{
    x = api::autoscaled(x);
    y = api::autoscaled(y);
    if (!image) return;
    // Both the font object and the font inside it can be null, and either case is reported; a
    // missing image is not.
    if (!font || !font->font) {
        lang::trace("drawTextOnImage: no font");
        return;
    }
    // Untinted: the glyphs keep their own colours.
    font->font->renderToImg(*image, text, 0, 1.0, x, y, font->fontScale, 0, false);
}

void Script::clearImagePartially(const ImageRef& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!image) return;
    image->fillRect({double(api::autoscaled(x)), double(api::autoscaled(y)), double(api::autoscaled(width)),
                     double(api::autoscaled(height))},
                    CLEAR_PIXEL);
}

void Script::clearImage(const ImageRef& image)
{
    if (image) image->fillRect(image->rect(), CLEAR_PIXEL);
}

void Script::clearImageUsingMask(const ImageRef& image, const ImageRef& mask, int32_t x, int32_t y)
{
    x = api::autoscaled(x);
    y = api::autoscaled(y);
    if (!image || !mask) return;
    // Integer arithmetic: a mask alpha of 255 clears any alpha, 0 keeps it, 128 halves it.
    overMask(*image, *mask, x, y, [](uint32_t& pixel, uint32_t maskPixel) {
        const uint32_t a = pixel >> 24;
        const uint32_t m = maskPixel >> 24;
        // The 256 lets a mask alpha of 0 keep the pixel exactly: 200 * 256 >> 8 is 200. With m =
        // 64 it is 200 * 192 >> 8 = 150, and with m = 255 it is 200 >> 8 = 0. The colour bits
        // stay, even at alpha 0.
        pixel = (pixel & 0x00FFFFFFu) | (((a * (256 - m)) >> 8) << 24);
    });
}

void Script::retainImageUsingMask(const ImageRef& image, const ImageRef& mask, int32_t x, int32_t y)
{
    x = api::autoscaled(x);
    y = api::autoscaled(y);
    if (missingImage(image, "retainImageUsingMask") || missingImage(mask, "retainImageUsingMask")) return;
    overMask(*image, *mask, x, y, [](uint32_t& pixel, uint32_t maskPixel) {
        // The mask's alpha replaces the pixel's instead of scaling it, so a clear pixel under a
        // full mask turns opaque. Pixels outside the overlap are not visited and keep their alpha.
        pixel = (pixel & 0x00FFFFFFu) | (maskPixel & 0xFF000000u);
    });
}

void Script::fillImage(const ImageRef& image, int32_t color)
{
    if (image) image->fillRect(image->rect(), opaque(color));
}

void Script::filterImage(const ImageRef& image, const FilterRef& filter)
{
    if (image && filter) image->applyFilter(*image, image->rect(), {0, 0}, filter->current());
}

void Script::imageSetPixel(const ImageRef& image, int32_t x, int32_t y, int32_t color)
{
    if (!image) return;
    const uint32_t argb = opaque(color);
    const double scale = Engine::SCALE;
    if (!imageApiAutoscale || scale == 1) {
        image->setPixel32(x, y, argb);
        return;
    }
    // The game pixel becomes the block of device pixels it covers.
    const auto edge = [scale](int32_t v) { return api::toInt32(Value(scale * v)); };
    // Each block ends where the next begins, so neighbours neither overlap nor leave a gap. At
    // scale 2, x = 3 runs from 6 up to but not including 8.
    for (int32_t px = edge(x); px < edge(x + 1); ++px) {
        for (int32_t py = edge(y); py < edge(y + 1); ++py) image->setPixel32(px, py, argb);
    }
}

int32_t Script::imageGetPixel(const ImageRef& image, int32_t x, int32_t y)
{
    if (!image) return 0;
    // Reads one device pixel, not the whole block that imageSetPixel writes.
    return static_cast<int32_t>(image->getPixel(api::autoscaled(x), api::autoscaled(y)));
}

void Script::imageSwapColor(const ImageRef& image, int32_t oldColor, int32_t newColor)
{
    if (!image) return;
    // Only fully opaque pixels can match, since the alpha is forced on before the comparison:
    // swapping 0xFF0000 leaves a half-clear 0x80FF0000 alone.
    const uint32_t from = opaque(oldColor);
    const uint32_t to = opaque(newColor);
    auto pixels = image->mutablePixels();
    std::replace(pixels.begin(), pixels.end(), from, to);
    image->touch();
}

void Script::flipImageHorizontal(const ImageRef& image)
{
    if (!missingImage(image, "flipImageHorizontal")) mirror(*image, true);
}

void Script::flipImageVertical(const ImageRef& image)
{
    if (!missingImage(image, "flipImageVertical")) mirror(*image, false);
}

std::string Script::imageToText(const ImageRef& image)
{
    if (missingImage(image, "imageToText")) return {};
    std::string bytes;
    bytes.reserve(image->pixels().size() * 4);
    for (uint32_t p : image->pixels()) {
        // Highest byte first, whatever the machine's byte order: 0xFF102030 is written as FF 10 20
        // 30. imageFromText rebuilds pixels in this order, so the two must change together.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((p >> shift) & 0xFF);
    }
    return std::to_string(image->width()) + ";" + std::to_string(image->height()) + ";" + toBase64(bytes);
}

Script::ImageRef Script::imageFromText(const std::string& text)
{
    std::string_view parts[3];
    std::string_view rest = text;
    // A missing size field comes out empty and reads as 0, which the size test below refuses; text
    // after a third semicolon is ignored.
    for (auto& part : parts) {
        const std::size_t cut = rest.find(';');
        part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    const int64_t width = sizeField(parts[0]);
    const int64_t height = sizeField(parts[1]);
    // The sides are tested before the product, so only values from 1 to MAX_SIDE are multiplied.
    if (width < 1 || height < 1 || width > PixelImage::MAX_SIDE || height > PixelImage::MAX_SIDE ||
        width * height > PixelImage::MAX_PIXELS) {
        lang::trace("imageFromText: refused an image of " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    const std::string bytes = fromBase64(parts[2]);
    // A 2 x 1 image has a count of 2 and needs 8 bytes; surplus bytes are accepted and ignored.
    const auto count = static_cast<std::size_t>(width * height);
    // Every pixel must come from the text: a short buffer is refused rather than read past.
    if (bytes.size() < count * 4) {
        lang::trace("imageFromText: " + std::to_string(bytes.size()) + " bytes cannot fill " + std::to_string(width) +
                    " x " + std::to_string(height) + " pixels");
        return nullptr;
    }
    auto image = PixelImage::create(int(width), int(height), true, CLEAR_PIXEL);
    if (!image) return nullptr;
    auto pixels = image->mutablePixels();
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t p = 0;
        // The cast to uint8_t matters: a char holding FF may be negative, and sign extension would
        // then set the higher bits of p.
        for (std::size_t b = 0; b < 4; ++b) p = p << 8 | static_cast<uint8_t>(bytes[i * 4 + b]);
        pixels[i] = p;
    }
    image->touch();
    return image;
}

std::string Script::toBase64(std::string_view bytes) { return utils::encodeBase64(bytes); }

std::string Script::fromBase64(std::string_view text) { return utils::decodeBase64(text); }

void Script::registerPixelApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    using api::addStaticWith;
    using api::ApiArgs;
    // Bound by hand so that arguments left out get values: both scales become 1 and smoothing is
    // on.
    addStaticWith(b, "resizeImage", +[](const ApiArgs& a) {
        return Value(resizeImage(a.object<PixelImage>(0), a.number(1, 1), a.number(2, 1), a.flag(3, true)));
    });
    addStaticWith(b, "drawImageOnImage", +[](const ApiArgs& a) {
        // A blend mode given as null counts as none.
        std::optional<int32_t> mode;
        if (a.has(4) && !a.value(4).isNull()) mode = a.integer(4);
        drawImageOnImage(a.object<PixelImage>(0), a.object<PixelImage>(1), a.integer(2), a.integer(3), mode);
        return Value();
    });
    addStatic(b, "drawTextOnImage", &Script::drawTextOnImage);
    addStatic(b, "clearImagePartially", &Script::clearImagePartially);
    addStatic(b, "clearImage", &Script::clearImage);
    addStatic(b, "clearImageUsingMask", &Script::clearImageUsingMask);
    addStatic(b, "retainImageUsingMask", &Script::retainImageUsingMask);
    addStaticWith(b, "fillImage", +[](const ApiArgs& a) {
        fillImage(a.object<PixelImage>(0), a.integer(1, static_cast<int32_t>(OPAQUE)));
        return Value();
    });
    addStatic(b, "filterImage", &Script::filterImage);
    addStatic(b, "imageSetPixel", &Script::imageSetPixel);
    addStatic(b, "imageGetPixel", &Script::imageGetPixel);
    addStaticWith(b, "imageSwapColor", +[](const ApiArgs& a) {
        // Either colour left out is opaque black, so a call with just an image swaps black for
        // black and alters no pixel.
        imageSwapColor(a.object<PixelImage>(0), a.integer(1, static_cast<int32_t>(OPAQUE)),
                       a.integer(2, static_cast<int32_t>(OPAQUE)));
        return Value();
    });
    addStatic(b, "flipImageHorizontal", &Script::flipImageHorizontal);
    addStatic(b, "flipImageVertical", &Script::flipImageVertical);
    addStatic(b, "imageToText", &Script::imageToText);
    addStatic(b, "imageFromText", &Script::imageFromText);
    addStaticWith(b, "toBase64", +[](const ApiArgs& a) { return Value(toBase64(a.text(0))); });
    addStaticWith(b, "fromBase64", +[](const ApiArgs& a) { return Value(fromBase64(a.text(0))); });
}

} // namespace zorvane::behavior
