#include "zorvane/graphics/fonts/BitmapFont.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "zorvane/lang/Trace.h"
#include "zorvane/utils/Mathematics.h"

namespace zorvane::graphics::fonts {

namespace {

// A missing or non-numeric text reads as 0; a number outside [min, max] reads as the nearer
// bound and is reported as clamped.
struct Number {
    int32_t value = 0;
    bool clamped = false;
};

Number parseNumber(const char* text, long min, long max)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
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

// The UTF-8 text of one character code; empty for codes no character has.
std::string utf8(int32_t code)
{
    std::string out;
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The character codes of a UTF-8 text; a broken byte stands for itself.
std::vector<int32_t> codesOf(const std::string& text)
{
    std::vector<int32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (i + extra >= text.size() + (extra ? 0 : 1)) extra = 0;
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
    _tileset.reset();
    _num_letters = 0;
    _glyphs.clear();
    _glyphString.clear();
}

BitmapFont& BitmapFont::loadAngelCode(platform::image::PixelImagePtr page, const pugi::xml_document& description)
{
    reset();
    if (!page) return *this;
    _tileset = std::make_shared<platform::display::Tileset>(std::move(page));
    MetricParser metrics;
    pugi::xml_node chars;
    for (pugi::xml_node font : description.children("font")) {
        for (pugi::xml_node child : font.children()) {
            if (std::strcmp(child.name(), "info") == 0) {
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
    for (pugi::xml_node c : chars.children("char")) {
        FontSymbol symbol{-1, metrics.attribute(c, "xoffset"), metrics.attribute(c, "yoffset"),
                          metrics.attribute(c, "xadvance")};
        const platform::geom::Rectangle rect{double(intAttribute(c, "x")), double(intAttribute(c, "y")),
                                             double(intAttribute(c, "width")), double(intAttribute(c, "height"))};
        const int32_t code = intAttribute(c, "id");
        const std::string character = utf8(code);
        _glyphString += character;
        if (character != " " && !character.empty() && rect.width > 0 && rect.height > 0) {
            symbol.tileID = _tileset->addRect(rect);
        }
        _glyphs[code] = symbol;
        ++_num_letters;
    }
    if (metrics.clamped > 0) {
        lang::trace("Error: the font description has " + std::to_string(metrics.clamped) + " metrics outside " +
                    std::to_string(MIN_METRIC) + ".." + std::to_string(MAX_METRIC) + " pixels; they are clamped.");
    }
    return *this;
}

int32_t BitmapFont::getTextWidth(const std::string& text, double scale) const
{
    const auto codes = codesOf(text);
    int64_t width = 0;
    for (int32_t code : codes) {
        if (auto found = _glyphs.find(code); found != _glyphs.end()) width += found->second.xadvance;
    }
    if (codes.size() >= 2) width += int64_t(xSpacing) * int64_t(codes.size() - 1);
    // Scripts set the spacing and choose the text, so the product can still pass the int range.
    return utils::Mathematics::truncate(double(width) * scale);
}

int32_t BitmapFont::getFontHeight(double scale) const { return utils::Mathematics::truncate(lineHeight * scale); }

bool BitmapFont::containsCharacter(const std::string& character) const
{
    return _glyphString.find(character) != std::string::npos;
}

} // namespace zorvane::graphics::fonts
