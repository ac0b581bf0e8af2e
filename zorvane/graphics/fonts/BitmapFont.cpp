/*
 * Loads a bitmap font from a page image and an XML description, then measures text and draws it
 * with the glyphs found there. Loading cuts each glyph's rectangle out of the page as a tile and
 * stores its offsets and advance under its character code. Drawing decodes the UTF-8 text into the
 * same codes, places one tile per visible glyph in a tilemap, and paints that tilemap onto an
 * image. Measuring uses the same advances without drawing. Separately, prepareBitmapData finds
 * glyph rectangles in an image that has no description.
 */
#include "zorvane/graphics/fonts/BitmapFont.h"

#include "platform/render/software/ImageDrawing.h"
#include "zorvane/Config.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "zorvane/lang/Trace.h"
#include "zorvane/utils/Mathematics.h"
#include "zorvane/utils/Utf8.h"

namespace zorvane::graphics::fonts {

namespace {

// A missing or non-numeric text reads as 0; a number outside [min, max] reads as the nearer
// bound and is reported as clamped.
struct Number {
    int32_t value = 0;
    bool clamped = false;
};

// Reads leading digits and ignores what follows, so "12px" gives 12. With the metric bounds,
// "40000" gives 32767 and sets clamped.
Number parseNumber(const char* text, long min, long max)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it found no digits, which tells a missing number from a
    // real 0.
    if (end == text) return {};
    return {static_cast<int32_t>(std::clamp(value, min, max)), value < min || value > max};
}

// Glyph codes and rectangles keep the whole 32-bit range.
int32_t intAttribute(const pugi::xml_node& node, const char* name)
{
    return parseNumber(node.attribute(name).value(), INT32_MIN, INT32_MAX).value;
}

// Text descriptions carry no limits of their own; the binary form of the format keeps every
// metric in 16 bits, so a value outside them only comes from a damaged or hostile file.
constexpr long MIN_METRIC = -32768;
constexpr long MAX_METRIC = 32767;

// Metrics of one description, counting those clamped so that loading reports them once.
struct MetricParser {
    int clamped = 0;

    int32_t number(const char* text)
    {
        const Number parsed = parseNumber(text, MIN_METRIC, MAX_METRIC);
        clamped += parsed.clamped ? 1 : 0;
        return parsed.value;
    }
    int32_t attribute(const pugi::xml_node& node, const char* name) { return number(node.attribute(name).value()); }
};

// The character codes of a UTF-8 text; a broken byte stands for itself.
std::vector<int32_t> codesOf(const std::string& text)
{
    std::vector<int32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow: three from 0xF0, two from 0xE0,
        // one from 0xC0, otherwise none.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
        // below from reading past the end.
        if (i + extra >= text.size() + (extra ? 0 : 1)) extra = 0;
        // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, 0xC3 & 0x1F is 3,
        // and (3 << 6) | 0x29 is 233, the code of "é".
        int32_t code = extra ? (b & (0x3F >> extra)) : b;
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

} // namespace

void BitmapFont::reset()
{
    isDisposed = false;
    _tileset.reset();
    _num_letters = 0;
    _glyphs.clear();
    _glyphString.clear();
}

BitmapFont& BitmapFont::loadAngelCode(platform::image::PixelImagePtr page, const pugi::xml_document& description)
{
    // Runs before the page check, so loading without a page leaves an empty font, not the previous
    // one.
    reset();
    if (!page) return *this;
    _tileset = std::make_shared<platform::display::Tileset>(std::move(page));
    MetricParser metrics;
    pugi::xml_node chars;
    for (pugi::xml_node font : description.children("font")) {
        for (pugi::xml_node child : font.children()) {
            if (std::strcmp(child.name(), "info") == 0) {
                // "1,2" sets xSpacing 1 and ySpacing 2; a lone "1" sets ySpacing to 0.
                std::string spacing = child.attribute("spacing").value();
                auto comma = spacing.find(',');
                xSpacing = metrics.number(spacing.substr(0, comma).c_str());
                ySpacing = comma == std::string::npos ? 0 : metrics.number(spacing.substr(comma + 1).c_str());
            } else if (std::strcmp(child.name(), "common") == 0) {
                lineHeight = metrics.attribute(child, "lineHeight");
                baseline = metrics.attribute(child, "base");
            } else if (std::strcmp(child.name(), "chars") == 0) {
                chars = child;
            }
        }
    }
    // Without a chars element the node is empty and the loop does not run, leaving a font with no
    // glyphs.
    for (pugi::xml_node c : chars.children("char")) {
        // A tileID of -1 marks a glyph that draws nothing but still advances the pen; it stays so
        // for a space or an empty rectangle.
        FontSymbol symbol{-1, metrics.attribute(c, "xoffset"), metrics.attribute(c, "yoffset"),
                          metrics.attribute(c, "xadvance")};
        const platform::geom::Rectangle rect{double(intAttribute(c, "x")), double(intAttribute(c, "y")),
                                             double(intAttribute(c, "width")), double(intAttribute(c, "height"))};
        const int32_t code = intAttribute(c, "id");
        const std::string character = utils::utf8(code);
        _glyphString += character;
        if (character != " " && !character.empty() && rect.width > 0 && rect.height > 0) {
            symbol.tileID = _tileset->addRect(rect);
        }
        // A repeated id replaces the earlier glyph.
        _glyphs[code] = symbol;
        ++_num_letters;
    }
    if (metrics.clamped > 0) {
        lang::trace("Error: the font description has " + std::to_string(metrics.clamped) + " metrics outside " +
                    std::to_string(MIN_METRIC) + ".." + std::to_string(MAX_METRIC) + " pixels; they are clamped.");
    }
    return *this;
}

void BitmapFont::dispose()
{
    // Must come before the flag is set, because reset turns isDisposed off.
    reset();
    isDisposed = true;
}

// Returns null for a key that no font is stored under.
std::shared_ptr<BitmapFont> BitmapFont::fetch(const std::string& key)
{
    auto found = _storedFonts.find(key);
    return found == _storedFonts.end() ? nullptr : found->second;
}

// Adds tiles to the tilemap and paints nothing itself. All glyphs share one line starting at (x,
// y), and the gap between them comes from xSpacing.
void BitmapFont::render(platform::display::Tilemap& tilemap, const std::string& text, double alpha, int32_t x,
                        int32_t y, double scale, int32_t /*letterSpacing*/)
{
    double pen = x;
    for (int32_t code : codesOf(text)) {
        auto found = _glyphs.find(code);
        if (found == _glyphs.end()) continue; // no glyph: nothing drawn, the pen stays
        const FontSymbol& glyph = found->second;
        // Offsets shift only this glyph and not the pen: with the pen at 10, xoffset 2 and scale
        // 2, it lands at x = 14.
        _point = {pen + glyph.xoffset * scale, glyph.yoffset * scale + y};
        if (glyph.tileID != -1)
            tilemap.tiles.push_back(
                {.id = glyph.tileID, .x = _point.x, .y = _point.y, .scaleX = scale, .scaleY = scale, .alpha = alpha});
        // With xadvance 8, xSpacing 1 and scale 2 the pen moves by 18.
        pen += (glyph.xadvance + xSpacing) * scale;
    }
}

void BitmapFont::renderToImg(platform::image::PixelImage& image, const std::string& text, int32_t rgb, double alpha,
                             int32_t x, int32_t y, double scale, int32_t letterSpacing, bool useColor)
{
    // There is no tileset before a successful load or after dispose, so the image stays unchanged.
    if (!_tileset) return;
    platform::display::Tilemap tilemap(image.width(), image.height(), _tileset, Config::antialias);
    render(tilemap, text, alpha, x, y, scale, letterSpacing);
    platform::render::software::DrawSetup setup;
    if (useColor) {
        // Each channel becomes a factor from 0 to 1 that multiplies the glyph's own colour:
        // 0xFF8000 gives 1, about 0.502 and 0. White glyphs therefore take the colour itself, and
        // black ones stay black.
        setup.colorTransform.redMultiplier = ((rgb >> 16) & 0xFF) / 255.0;
        setup.colorTransform.greenMultiplier = ((rgb >> 8) & 0xFF) / 255.0;
        setup.colorTransform.blueMultiplier = (rgb & 0xFF) / 255.0;
    }
    platform::render::software::drawToImage(image, tilemap, setup);
}

// Scans for glyphs row by row, taking the colour of the top-left pixel as background. It appends
// the rectangles to rects in reading order and returns a copy with the background made
// transparent. If the copy cannot be made it returns null, though rects is already filled.
platform::image::PixelImagePtr BitmapFont::prepareBitmapData(const platform::image::PixelImage& image,
                                                             std::vector<platform::geom::Rectangle>& rects)
{
    const uint32_t background = image.getPixel(0, 0);
    const int w = image.width(), h = image.height();
    auto isGlyph = [&](int px, int py) { return image.getPixel(px, py) != background; };
    for (int row = 0; row < h;) {
        int tallest = 0;
        for (int col = 0; col < w;) {
            if (!isGlyph(col, row)) {
                ++col;
                continue;
            }
            // Width is measured along the glyph's top row and height down its left column, so a
            // glyph is expected to be a filled cell, with its first pixel at the top left.
            int width = 0, height = 0;
            while (col + width < w && isGlyph(col + width, row)) ++width;
            while (row + height < h && isGlyph(col, row + height)) ++height;
            rects.push_back({double(col), double(row), double(width), double(height)});
            tallest = std::max(tallest, height);
            // The pixel just past the cell is background or the image edge, so it can be skipped:
            // a cell at column 1 of width 3 continues at column 5.
            col += width + 1;
        }
        // Skips the whole band of the tallest cell; a row without glyphs has tallest 0 and moves
        // on by one.
        row += tallest + 1;
    }
    auto result = image.clone();
    if (!result) return nullptr;
    const uint32_t corner = image.getPixel32(0, 0);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (result->getPixel32(px, py) == corner) result->setPixel32(px, py, 0);
    // Pixels of the corner colour inside a cell are cleared as well, while the source image keeps
    // them.
    return result;
}

int32_t BitmapFont::getTextWidth(const std::string& text, double scale) const
{
    if (isDisposed) return 0;
    const auto codes = codesOf(text);
    int64_t width = 0;
    for (int32_t code : codes) {
        if (auto found = _glyphs.find(code); found != _glyphs.end()) width += found->second.xadvance;
    }
    // Spacing counts only between characters: three advances of 8 with xSpacing 1 make 24 + 2 =
    // 26, and scale 1.5 turns that into 39.
    if (codes.size() >= 2) width += int64_t(xSpacing) * int64_t(codes.size() - 1);
    // Scripts set the spacing and choose the text, so the product can still pass the int range.
    return utils::Mathematics::truncate(double(width) * scale);
}

int32_t BitmapFont::getFontHeight(double scale) const
{
    // A lineHeight of 21 at scale 1.5 is 31.5 and gives 31.
    return isDisposed ? 0 : utils::Mathematics::truncate(lineHeight * scale);
}

bool BitmapFont::containsCharacter(const std::string& character) const
{
    // Searches the characters joined in description order, so pass one character at a time;
    // several match only if they were listed side by side.
    return _glyphString.find(character) != std::string::npos;
}

} // namespace zorvane::graphics::fonts
