/*
 * Draws a font's characters into one page image and writes the text that tells where each one
 * lies. bakeFont works in passes over one glyph list: it renders and places the glyphs, creates a
 * page of the height they turned out to need, paints them, then writes the description. Because
 * painting and description read the same positions, they cannot disagree.
 */
#include "tools/builder/BitmapFontBaker.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "tools/builder/FontFace.h"

namespace tools::builder {

namespace {

struct Glyph {
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint8_t> coverage; // width x height, 0..255
};

// An empty alphabet means the 95 printable ASCII characters, 32 to 126. Otherwise the codes come
// back sorted with repeats removed, so a letter typed twice takes up one place on the page.
std::vector<uint32_t> codesOf(const std::string& alphabet)
{
    std::vector<uint32_t> codes;
    if (alphabet.empty()) {
        for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
        return codes;
    }
    // The alphabet is taken byte by byte: the sample fonts are ASCII.
    for (unsigned char c : alphabet) codes.push_back(c);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

constexpr int PAGE_WIDTH = 512;
// Empty pixels kept around each glyph, so that smoothed drawing does not pick up a neighbour's
// edge.
constexpr int PADDING = 1;

} // namespace

std::optional<BakedFont> bakeFont(const Font& font, int pixelSize, const std::string& pageFile, std::string& error)
{
    const auto face = FontFace::open(font.face, pixelSize, error);
    if (!face) return std::nullopt;
    const int ascender = face->ascender();
    const int lineHeight = face->lineHeight();

    std::vector<Glyph> glyphs;
    int penX = PADDING, penY = PADDING, rowHeight = 0;
    for (uint32_t code : codesOf(font.alphabet)) {
        auto rendered = face->render(code);
        // A character that does not render is left out of both the page and the description; the
        // rest of the font is still made.
        if (!rendered) continue;
        Glyph g;
        g.code = code;
        g.width = rendered->width;
        g.height = rendered->height;
        g.xoffset = rendered->left;
        // Turns a height above the baseline into a distance below the top of the line: with
        // ascender 20 and top 14 the glyph starts 6 pixels down.
        g.yoffset = ascender - rendered->top;
        g.xadvance = rendered->advance;
        g.coverage = std::move(rendered->coverage);
        // At penX 500 a glyph 11 wide ends at exactly 512 with its padding and stays; one 12 wide
        // needs 513 and opens a new row below the tallest glyph of this one.
        if (penX + g.width + PADDING > PAGE_WIDTH) {
            penX = PADDING;
            penY += rowHeight + PADDING;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + PADDING;
        rowHeight = std::max(rowHeight, g.height);
        glyphs.push_back(std::move(g));
    }
    const int pageHeight = std::max(1, penY + rowHeight + PADDING);
    auto page = platform::image::PixelImage::create(PAGE_WIDTH, pageHeight, true, 0);
    if (!page) {
        error = "the font page would be too large";
        return std::nullopt;
    }
    const uint32_t rgb = font.colour & 0x00FFFFFFu;
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            for (int col = 0; col < g.width; ++col) {
                // Coverage becomes the alpha of the font's colour, replacing the colour's own top
                // byte. Pixels without coverage keep the page's initial value.
                const uint32_t alpha = g.coverage[static_cast<std::size_t>(row * g.width + col)];
                if (alpha) page->setPixel32(g.x + col, g.y + row, (alpha << 24) | rgb);
            }
        }
    }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << face->family() << "\" size=\"" << pixelSize
        << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" "
           "spacing=\"0,0\"/>\n";
    xml << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << ascender << "\" scaleW=\"" << PAGE_WIDTH << "\" scaleH=\""
        << pageHeight << "\" pages=\"1\" packed=\"0\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"" << pageFile << "\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs) {
        xml << "    <char id=\"" << g.code << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.width << "\" height=\""
            << g.height << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance
            << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n</font>\n";
    return BakedFont{page, xml.str()};
}

} // namespace tools::builder
