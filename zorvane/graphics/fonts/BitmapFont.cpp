#include "zorvane/graphics/fonts/BitmapFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zorvane::graphics::fonts {

namespace {

// Attributes read as integers; a missing or non-numeric one reads as 0.
int32_t intAttribute(const pugi::xml_node& node, const char* name)
{
    const char* text = node.attribute(name).value();
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text) return 0;
    return static_cast<int32_t>(std::max<long>(std::min<long>(value, INT32_MAX), INT32_MIN));
}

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
    pugi::xml_node chars;
    for (pugi::xml_node font : description.children("font")) {
        for (pugi::xml_node child : font.children()) {
            if (std::strcmp(child.name(), "info") == 0) {
                std::string spacing = child.attribute("spacing").value();
                auto comma = spacing.find(',');
                xSpacing = std::atoi(spacing.substr(0, comma).c_str());
                ySpacing = comma == std::string::npos ? 0 : std::atoi(spacing.substr(comma + 1).c_str());
            } else if (std::strcmp(child.name(), "common") == 0) {
                lineHeight = intAttribute(child, "lineHeight");
                baseline = intAttribute(child, "base");
            } else if (std::strcmp(child.name(), "chars") == 0) {
                chars = child;
            }
        }
    }
    for (pugi::xml_node c : chars.children("char")) {
        FontSymbol symbol{-1, intAttribute(c, "xoffset"), intAttribute(c, "yoffset"), intAttribute(c, "xadvance")};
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
    return static_cast<int32_t>(std::trunc(double(width) * scale));
}

int32_t BitmapFont::getFontHeight(double scale) const { return static_cast<int32_t>(std::trunc(lineHeight * scale)); }

bool BitmapFont::containsCharacter(const std::string& character) const
{
    return _glyphString.find(character) != std::string::npos;
}

} // namespace zorvane::graphics::fonts
