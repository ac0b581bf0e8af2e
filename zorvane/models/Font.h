#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "zorvane/graphics/fonts/BitmapFont.h"
#include "zorvane/models/Resource.h"

namespace zorvane::models {

// A bitmap font resource. Without its own glyphs (atlas off) it draws with the built-in ones
// at scale 1.
class Font : public Resource {
public:
    Font(int32_t ID, int32_t atlasID, std::string name, bool isDefault);

    graphics::fonts::BitmapFontPtr font;
    double fontScale = 0.0;
    bool isDefault;
    bool graphicsLoaded = false;

    static inline graphics::fonts::BitmapFontPtr defaultFont;
    static void resetStatics() { defaultFont.reset(); }

    void loadGraphics() override;
    void unloadGraphics() override;
    int32_t getHeight() const;
    int32_t getTextWidth(const std::string& text) const;
    // The glyph set must be there.
    int32_t get_letterSpacing() const { return font->xSpacing; }
    int32_t set_letterSpacing(int32_t value) { return font->xSpacing = value; }
    int32_t get_lineSpacing() const { return font->ySpacing; }
    int32_t set_lineSpacing(int32_t value) { return font->ySpacing = value; }
    // Whether a description's "info" under "font" has an "lspace" attribute; null reads the
    // font's own description.
    bool isBitmapFont(const pugi::xml_document* description) const;
    std::string descriptionPath() const;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace zorvane::models
