#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Tilemap.h"
#include "platform/image/PixelImage.h"
#include "zorvane/lang/Object.h"

namespace zorvane::graphics::fonts {

// One glyph: where its image sits relative to the pen and how far the pen moves (pixels).
struct FontSymbol {
    int32_t tileID = -1; // index of its rectangle in the font's sheet; -1: no image
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
};

// A glyph set described by an AngelCode BMFont XML description over one page image.
class BitmapFont : public lang::Object {
public:
    // Fills the font from the page image and its description; without a page the font stays
    // empty. Returns itself.
    BitmapFont& loadAngelCode(platform::image::PixelImagePtr page, const pugi::xml_document& description);
    int32_t getTextWidth(const std::string& text, double scale = 1.0) const;
    int32_t getFontHeight(double scale = 1.0) const;
    bool containsCharacter(const std::string& character) const;
    int32_t numLetters() const { return _num_letters; }
    void reset();

    std::map<int32_t, FontSymbol> _glyphs;
    int32_t _num_letters = 0;
    // The page with one rectangle per glyph that has an image, in file order; null when empty.
    std::shared_ptr<platform::display::Tileset> _tileset;
    std::string _glyphString;
    bool isDefault = false;
    int32_t xSpacing = 0;
    int32_t ySpacing = 0;
    int32_t lineHeight = 0;
    int32_t baseline = 0;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

} // namespace zorvane::graphics::fonts
