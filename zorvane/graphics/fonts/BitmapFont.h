#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Tilemap.h"
#include "platform/image/PixelImage.h"
#include "platform/geom/Point.h"
#include "zorvane/graphics/fonts/FontSymbol.h"
#include "zorvane/lang/Object.h"

namespace zorvane::graphics::fonts {

// A glyph set described by an AngelCode BMFont XML description over one page image.
class BitmapFont : public lang::Object {
public:
    // Fills the font from the page image and its description; without a page the font stays
    // empty. Returns itself.
    BitmapFont& loadAngelCode(platform::image::PixelImagePtr page, const pugi::xml_document& description);
    // Adds one tile per visible glyph to `tilemap`, the pen starting at x and the line top at y
    // (pixels); the letter spacing argument is ignored, xSpacing applies. Nothing once disposed.
    void render(platform::display::Tilemap& tilemap, const std::string& text, double alpha, int32_t x, int32_t y,
                double scale, int32_t letterSpacing = 0);
    // Draws the text over what `image` holds, glyphs tinted by rgb (white comes out exactly in
    // it) when useColor, in their own colours otherwise.
    void renderToImg(platform::image::PixelImage& image, const std::string& text, int32_t rgb, double alpha, int32_t x,
                     int32_t y, double scale, int32_t letterSpacing = 0, bool useColor = true);
    // 0 once disposed.
    int32_t getTextWidth(const std::string& text, double scale = 1.0) const;
    int32_t getFontHeight(double scale = 1.0) const;
    bool containsCharacter(const std::string& character) const;
    int32_t numLetters() const { return _num_letters; }
    std::shared_ptr<platform::display::Tileset> getTileset() const { return _tileset; }
    void reset();
    // Drops the glyphs and the sheet. Resources, labels and the font store may still hold the
    // font: it then measures 0 and draws nothing.
    void dispose();
    bool disposed() const { return isDisposed; }
    // In unsigned arithmetic: the alpha byte and a colour with bits above 24 may not add in 32 signed bits.
    static int32_t toARGB(int32_t rgb, int32_t alpha) { return int32_t((uint32_t(alpha) << 24) + uint32_t(rgb)); }
    // Cuts the glyphs of a sheet whose glyphs are separated by the colour of pixel (0, 0):
    // appends their rectangles and returns a copy with that colour made transparent.
    static platform::image::PixelImagePtr prepareBitmapData(const platform::image::PixelImage& image,
                                                            std::vector<platform::geom::Rectangle>& rects);
    // The font store, for scripts; never emptied by the engine.
    static void store(const std::string& key, std::shared_ptr<BitmapFont> font) { _storedFonts[key] = std::move(font); }
    static std::shared_ptr<BitmapFont> fetch(const std::string& key);
    static inline std::map<std::string, std::shared_ptr<BitmapFont>> _storedFonts;
    static inline const platform::geom::Point ZERO_POINT{};

    std::map<int32_t, FontSymbol> _glyphs;
    int32_t _num_letters = 0;
    // The page with one rectangle per glyph that has an image, in file order; null when empty.
    std::shared_ptr<platform::display::Tileset> _tileset;
    std::string _glyphString;
    platform::geom::Point _point; // scratch position of the glyph being rendered
    bool isDefault = false;
    int32_t xSpacing = 0;
    int32_t ySpacing = 0;
    int32_t lineHeight = 0;
    int32_t baseline = 0;

private:
    bool isDisposed = false;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

} // namespace zorvane::graphics::fonts
