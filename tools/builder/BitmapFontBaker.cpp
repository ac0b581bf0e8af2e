#include "tools/builder/BitmapFontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

namespace tools::builder {

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

struct Glyph {
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint8_t> coverage; // width x height, 0..255
};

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
constexpr int PADDING = 1;

} // namespace

std::optional<BakedFont> bakeFont(const Font& font, int pixelSize, const std::string& pageFile, std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "FreeType did not start";
        return std::nullopt;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), font.face.c_str(), 0, &rawFace) != 0) {
        error = "cannot read the font file " + font.face;
        return std::nullopt;
    }
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    if (pixelSize < 1 || FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "cannot size the font " + font.face + " at " + std::to_string(pixelSize) + " pixels";
        return std::nullopt;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    int penX = PADDING, penY = PADDING, rowHeight = 0;
    for (uint32_t code : codesOf(font.alphabet)) {
        if (FT_Load_Char(face.get(), code, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.xoffset = slot->bitmap_left;
        g.yoffset = ascender - slot->bitmap_top;
        g.xadvance = static_cast<int>(slot->advance.x >> 6);
        for (int row = 0; row < g.height; ++row) {
            const uint8_t* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
            g.coverage.insert(g.coverage.end(), line, line + g.width);
        }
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
                const uint32_t alpha = g.coverage[static_cast<std::size_t>(row * g.width + col)];
                if (alpha) page->setPixel32(g.x + col, g.y + row, (alpha << 24) | rgb);
            }
        }
    }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << face->family_name << "\" size=\"" << pixelSize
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
