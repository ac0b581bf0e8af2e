#pragma once
#include <optional>
#include <string>

#include "tools/builder/Pictures.h"

// Rasterises a font file with FreeType into one page image and its description in the BMFont
// XML form ("info" with spacing, "common" with lineHeight and base, one "char" per glyph).
namespace tools::builder {

struct BakedFont {
    ImagePtr page;
    std::string description; // the .fnt text
};

// `pixelSize` is pixels per em at this scale; `pageFile` is the name the description gives its
// page. Nothing, with the reason in `error`, when the font file cannot be read or rendered.
std::optional<BakedFont> bakeFont(const Font& font, int pixelSize, const std::string& pageFile, std::string& error);

} // namespace tools::builder
