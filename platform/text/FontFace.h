#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::text {

// One opened font file: its FreeType face and the HarfBuzz font shaping with it.
// Owned by the FontLibrary.
class FontFace {
public:
    // `bytes` is the font file that `face` was made from in memory.
    FontFace(FT_Face face, std::vector<uint8_t> bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Pixels; later measures and glyphs use this size.
    void setSize(double pixels);
    double ascent() const;
    double lineHeight() const;

    FT_Face ft() const { return face; }
    hb_font_t* hb() const { return font; }

private:
    std::vector<uint8_t> bytes; // read by the face while it lives; goes after it
    FT_Face face;    // owned; done before the library that made it
    hb_font_t* font; // owned
    double size = 0.0;
};

} // namespace platform::text
