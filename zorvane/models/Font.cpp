/*
 * Gives a font resource its glyphs and measures text with them. A font whose atlas is on loads its
 * own description and page when it is built; unloading swaps in the shared defaultFont, which the
 * font flagged isDefault stores when it loads. Measurements use whichever glyph set is held and
 * read 0 when there is none.
 */
#include "zorvane/models/Font.h"

#include <cstring>

#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/TileImages.h"
#include "zorvane/Engine.h"

namespace zorvane::models {

namespace {

// A font from a description and a page; a missing or broken description is traced and gives
// an empty glyph set.
graphics::fonts::BitmapFontPtr loadFont(const std::string& descriptionPath, const std::string& pagePath)
{
    auto font = std::make_shared<graphics::fonts::BitmapFont>();
    auto text = io::Assets::text(descriptionPath);
    pugi::xml_document description;
    // Both failures only trace; loadAngelCode still runs, so the caller gets a font object rather
    // than null.
    if (!text) {
        lang::trace("Error: the font description " + descriptionPath + " is missing.");
    } else if (!description.load_string(text->c_str())) {
        lang::trace("Error: the font description " + descriptionPath + " is not XML.");
    }
    font->loadAngelCode(scene::loadAssetImage(pagePath), description);
    return font;
}

} // namespace

Font::Font(int32_t ID, int32_t atlasID, std::string name, bool isDefault)
    : Resource(ID, std::move(name), atlasID), isDefault(isDefault)
{
    if (isAtlasActive()) loadGraphics();
}

std::string Font::descriptionPath() const
{
    return "assets/graphics/" + Engine::IMG_BASE + "/font-" + std::to_string(ID) + ".fnt";
}

void Font::loadGraphics()
{
    if (graphicsLoaded) return;
    if (isDefault) {
        font = loadFont("assets/graphics/default-font.fnt", "assets/graphics/default-font.png");
        defaultFont = font;
        font->isDefault = true;
        // The built-in page lies outside the per-scale folders, so the asset scale is applied here
        // instead: at SCALE 2 fontScale is 2.
        fontScale = Engine::SCALE;
    } else {
        font = loadFont(descriptionPath(),
                        "assets/graphics/" + Engine::IMG_BASE + "/font-" + std::to_string(ID) + ".png");
        fontScale = 1.0;
    }
    graphicsLoaded = true;
}

void Font::unloadGraphics()
{
    if (!graphicsLoaded) return;
    // Null if no default font has loaded yet, in which case the measurements read 0.
    font = defaultFont;
    fontScale = 1.0;
    graphicsLoaded = false;
}

int32_t Font::getHeight() const { return font ? font->getFontHeight(fontScale) : 0; }

int32_t Font::getTextWidth(const std::string& text) const { return font ? font->getTextWidth(text, fontScale) : 0; }

bool Font::isBitmapFont(const pugi::xml_document* description) const
{
    pugi::xml_document own;
    if (!description) {
        // A missing description leaves `own` empty, so the loops find nothing and the answer is
        // false.
        if (auto text = io::Assets::text(descriptionPath())) own.load_string(text->c_str());
        description = &own;
    }
    for (pugi::xml_node font : description->children("font")) {
        for (pugi::xml_node info : font.children("info")) {
            for (pugi::xml_attribute attribute : info.attributes()) {
                if (std::strcmp(attribute.name(), "lspace") == 0) return true;
            }
        }
    }
    return false;
}

} // namespace zorvane::models
