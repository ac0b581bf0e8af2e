/*
 * Checks bitmap fonts from loading to drawing. A font description in XML and a page image go into
 * loadAngelCode, which fills the glyph table; measuring and rendering then work from that table.
 * Further tests cover cutting a glyph sheet into rectangles, the static font store and the font
 * resource that loads its files from an asset folder. Several cases use extreme metrics, where
 * results must stay at a bound instead of wrapping around.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "support/data/AssetFolder.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/fonts/BitmapFont.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"

namespace bitmap_font_test {

namespace {

using zorvane::graphics::fonts::BitmapFont;
using zorvane::models::Font;

// Three glyphs for three situations: 65 has pixels and offsets, 32 is a blank with a size, and 66
// has an advance but no width.
const char* DESCRIPTION = R"(<font>
  <info face="Test" spacing="2,3" lspace="1"/>
  <common lineHeight="20" base="16"/>
  <chars count="3">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="9"/>
    <char id="32" x="8" y="0" width="4" height="4" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="66" x="12" y="0" width="0" height="10" xoffset="0" yoffset="0" xadvance="7"/>
  </chars>
</font>)";

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(BitmapFont, MeasuresWithAdvancesAndLetterSpacingBetweenEveryCharacter)
{
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(DESCRIPTION));
    BitmapFont font;
    font.loadAngelCode(platform::image::PixelImage::create(16, 16), description);
    EXPECT_EQ(font.xSpacing, 2);
    EXPECT_EQ(font.ySpacing, 3);
    EXPECT_EQ(font.numLetters(), 3);
    // Glyph 65 gets a tile. The blank and the glyph of zero width get -1, yet both keep their
    // advances and count as letters.
    EXPECT_EQ(font._glyphs.at(65).tileID, 0);
    EXPECT_EQ(font._glyphs.at(32).tileID, -1);
    EXPECT_EQ(font._glyphs.at(66).tileID, -1);
    // 9 + 5 + 7 advances, and spacing 2 twice; "Z" has no glyph but counts for spacing.
    EXPECT_EQ(font.getTextWidth("A B"), 21 + 4);
    EXPECT_EQ(font.getTextWidth("AZ"), 9 + 2);
    // The whole width is scaled and then cut: 25 x 0.5 = 12.5 gives 12.
    EXPECT_EQ(font.getTextWidth("A B", 0.5), 12);
    EXPECT_EQ(font.getTextWidth(""), 0);
    EXPECT_EQ(font.getFontHeight(1.5), 30);
    EXPECT_TRUE(font.containsCharacter("B"));
}

TEST(BitmapFont, WithoutAPageTheFontStaysEmpty)
{
    pugi::xml_document description;
    description.load_string(DESCRIPTION);
    BitmapFont font;
    // A null page makes the load leave the font without glyphs, even though the description is
    // complete.
    font.loadAngelCode(nullptr, description);
    EXPECT_EQ(font.getTextWidth("AB"), 0);
    EXPECT_EQ(font.numLetters(), 0);
}

// A font whose "A" is a white 8 x 10 block at the page's corner.
std::shared_ptr<BitmapFont> whiteBlockFont()
{
    pugi::xml_document description;
    description.load_string(DESCRIPTION);
    auto page = platform::image::PixelImage::create(16, 16);
    // The white block covers the same rectangle as glyph 65 in the description. White shows a tint
    // exactly: red over it gives pure red.
    page->fillRect({0, 0, 8, 10}, 0xFFFFFFFFu);
    auto font = std::make_shared<BitmapFont>();
    font->loadAngelCode(page, description);
    return font;
}

TEST(BitmapFont, RendersIntoAnImageTintedExactlyInItsOwnColoursOrNotAtAllPastTheEdge)
{
    auto font = whiteBlockFont();
    struct Case { const char* name; int32_t x; bool useColor; uint32_t inside; };
    const Case cases[] = {
        {"tinted", 0, true, 0xFFFF0000u},
        {"own colours", 0, false, 0xFFFFFFFFu},
        {"past the right edge", 40, true, 0xFF000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = platform::image::PixelImage::create(20, 20, false, 0xFF000000u);
        font->renderToImg(*image, "A", 0xFF0000, 1.0, c.x, 0, 1.0, 0, c.useColor);
        // The glyph lies at its offset (1, 2); what is around it keeps the image's pixels.
        EXPECT_EQ(image->getPixel32(1, 2), c.inside);
        // An 8 x 10 glyph starting at (1, 2) ends at (8, 11), so this is its last pixel and (9,
        // 12) lies just outside.
        EXPECT_EQ(image->getPixel32(8, 11), c.inside);
        EXPECT_EQ(image->getPixel32(0, 0), 0xFF000000u);
        EXPECT_EQ(image->getPixel32(9, 12), 0xFF000000u);
    }
    // After dispose both rendering and measuring remain callable: the image stays black and the
    // width is 0.
    font->dispose();
    auto image = platform::image::PixelImage::create(20, 20, false, 0xFF000000u);
    font->renderToImg(*image, "A", 0xFF0000, 1.0, 0, 0, 1.0);
    EXPECT_EQ(image->getPixel32(4, 6), 0xFF000000u);
    EXPECT_EQ(font->getTextWidth("A"), 0);
}

TEST(BitmapFont, CutsASeparatedSheetRowByRowAndClearsOnlyTheExactCornerColour)
{
    // Background 0x80FF00FF; glyphs of 3 x 2 and 2 x 4 on the first band, one of 1 x 1 below.
    auto sheet = platform::image::PixelImage::create(10, 8, true, 0x80FF00FFu);
    sheet->fillRect({1, 0, 3, 2}, 0xFF000000u);
    sheet->fillRect({5, 0, 2, 4}, 0xFFFFFFFFu);
    sheet->fillRect({8, 6, 1, 1}, 0xFF102030u);
    sheet->setPixel32(9, 7, 0x10FF00FFu); // the background's colour under another opacity
    // The list starts with an entry to show that found rectangles are appended and existing ones
    // kept.
    std::vector<platform::geom::Rectangle> rects{{0, 0, 1, 1}};
    auto cut = BitmapFont::prepareBitmapData(*sheet, rects);
    // Glyphs come left to right within a band, then the next band down, each cut to its own
    // height. The odd pixel at (9, 7) gets no rectangle.
    const std::vector<platform::geom::Rectangle> expected{{0, 0, 1, 1}, {1, 0, 3, 2}, {5, 0, 2, 4}, {8, 6, 1, 1}};
    EXPECT_EQ(rects, expected);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getPixel32(0, 0), 0u);
    EXPECT_EQ(cut->getPixel32(5, 3), 0xFFFFFFFFu);
    // Clearing compares all four channels, so a pixel that differs from the corner in alpha alone
    // survives.
    EXPECT_EQ(cut->getPixel32(9, 7), 0x10FF00FFu);
    // The cut picture is a copy; the sheet handed in keeps its background.
    EXPECT_EQ(sheet->getPixel32(0, 0), 0x80FF00FFu);
}

TEST(BitmapFont, TheStoreHandsBackTheLastFontPutUnderAKeyAndNothingForAnUnknownOne)
{
    auto first = std::make_shared<BitmapFont>();
    auto second = std::make_shared<BitmapFont>();
    BitmapFont::store("title", first);
    BitmapFont::store("title", second);
    EXPECT_EQ(BitmapFont::fetch("title"), second);
    EXPECT_EQ(BitmapFont::fetch("subtitle"), nullptr);
    // The store is static, so its fonts would otherwise stay for later tests.
    BitmapFont::_storedFonts.clear();
}

// Metrics far beyond any real font, as a damaged or hostile description gives them.
const char* HUGE_METRICS = R"(<font>
  <info face="Huge" spacing="2147483647,-99999999999"/>
  <common lineHeight="2147483647" base="-2147483648"/>
  <chars count="2">
    <char id="65" x="0" y="0" width="8" height="8" xoffset="40000" yoffset="-40000" xadvance="2147483647"/>
    <char id="66" x="0" y="0" width="8" height="8" xoffset="0" yoffset="0" xadvance="-32768"/>
  </chars>
</font>)";

TEST(BitmapFont, ClampsMetricsOutsideSixteenBitsWhenLoadingAndTracesIt)
{
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(HUGE_METRICS));
    // The capture must exist before the load, since the clamping is traced there.
    zorvane::lang::TraceCapture trace;
    BitmapFont font;
    font.loadAngelCode(platform::image::PixelImage::create(16, 16), description);
    // The seven are both spacings, the line height, the base and three values of glyph 65. The
    // advance of -32768 sits on the bound and does not count.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{
        "Error: the font description has 7 metrics outside -32768..32767 pixels; they are clamped."});
    EXPECT_EQ(font.lineHeight, 32767);
    EXPECT_EQ(font.baseline, -32768);
    EXPECT_EQ(font.xSpacing, 32767);
    EXPECT_EQ(font.ySpacing, -32768);
    const auto& glyph = font._glyphs.at(65);
    EXPECT_EQ(glyph.xoffset, 32767);
    EXPECT_EQ(glyph.yoffset, -32768);
    EXPECT_EQ(glyph.xadvance, 32767);
    EXPECT_EQ(font._glyphs.at(66).xadvance, -32768);
    EXPECT_EQ(font.getFontHeight(4.0), 4 * 32767);
    // Two advances and one letter space, all at 32767, are summed before the scale of 2 is
    // applied.
    EXPECT_EQ(font.getTextWidth("AA", 2.0), 2 * (3 * 32767));
}

TEST(BitmapFont, MeasuresBeyondTheIntegerRangeAsItsNearestBound)
{
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(HUGE_METRICS));
    BitmapFont font;
    font.loadAngelCode(platform::image::PixelImage::create(16, 16), description);
    // Scripts set the letter spacing and the engine the scale, past what a description may hold.
    struct Case { const char* text; int32_t spacing; double scale; int32_t width; };
    // "AAA" sums to 3 x 32767 + 2 x INT32_MAX. In 32 bits that would wrap to 98299, so the sum
    // needs a wider type before it is limited. A scale that is not a number gives 0.
    const Case cases[] = {
        {"AAA", INT32_MAX, 1.0, INT32_MAX},
        {"BBB", INT32_MIN, 1.0, INT32_MIN},
        {"A", 0, 1e12, INT32_MAX},
        {"B", 0, 1e12, INT32_MIN},
        {"A", 0, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set directly on the font, so the clamping done at loading does not apply.
        font.xSpacing = c.spacing;
        EXPECT_EQ(font.getTextWidth(c.text, c.scale), c.width);
    }
    EXPECT_EQ(font.getFontHeight(1e12), INT32_MAX);
    EXPECT_EQ(font.getFontHeight(-1e12), INT32_MIN);
}

TEST(FontResource, LoadsAtItsScaleAndFallsBackToTheBuiltInGlyphs)
{
    testdata::AssetFolder folder;
    // One blank 16 x 16 page serves both fonts; the files must be in the folder before
    // loadGraphics looks for them.
    auto page = *platform::image::encodePng(*platform::image::PixelImage::create(16, 16));
    folder.write("assets/graphics/1x/font-3.fnt", bytesOf(DESCRIPTION));
    folder.write("assets/graphics/1x/font-3.png", page);
    folder.write("assets/graphics/default-font.fnt", bytesOf(DESCRIPTION));
    folder.write("assets/graphics/default-font.png", page);
    zorvane::Engine::SCALE = 2;

    Font font(3, -1, "Title", false);
    // Before loading there are no glyphs, and measuring answers 0.
    EXPECT_EQ(font.getHeight(), 0);
    EXPECT_EQ(font.getTextWidth("A"), 0);
    font.loadGraphics();
    EXPECT_DOUBLE_EQ(font.fontScale, 1.0);
    EXPECT_EQ(font.getHeight(), 20);

    Font builtIn(-1, 0, "", true);
    builtIn.loadGraphics();
    // The built-in glyphs are enlarged by the asset scale of 2, while the font loaded above stays
    // at 1. Loading them also fills the shared default that other fonts fall back to.
    EXPECT_DOUBLE_EQ(builtIn.fontScale, 2.0);
    EXPECT_EQ(Font::defaultFont, builtIn.font);
    EXPECT_TRUE(builtIn.font->isDefault);

    font.unloadGraphics();
    // Unloading swaps in the shared default glyphs instead of leaving a null pointer.
    EXPECT_EQ(font.font, Font::defaultFont);
    EXPECT_DOUBLE_EQ(font.fontScale, 1.0);
    EXPECT_TRUE(font.isBitmapFont(nullptr));
    pugi::xml_document other;
    // A font root with just an info element is not enough to count as a bitmap font, and neither
    // is another root element.
    other.load_string("<font><info face='x'/></font>");
    EXPECT_FALSE(font.isBitmapFont(&other));
    other.load_string("<page/>");
    EXPECT_FALSE(font.isBitmapFont(&other));
}

} // namespace

TEST(BitmapFont, PutsTheAlphaOverAnyColourWithoutOverflow)
{
    struct Case {
        int32_t rgb, alpha, argb;
    };
    // The alpha is shifted to the top byte and added modulo 2^32: 0x7FFFFFFF + 0x7F000000 =
    // 0xFEFFFFFF, and 0x80000000 + 0x80000000 = 0.
    const Case cases[] = {
        {0x336699, 0xFF, int32_t(0xFF336699u)},
        {0x7FFFFFFF, 0x7F, int32_t(0xFEFFFFFFu)}, // colour bits above 24 carry into the alpha byte
        {-1, 0xFF, int32_t(0xFEFFFFFFu)},
        {int32_t(0x80000000u), 0x80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(zorvane::graphics::fonts::BitmapFont::toARGB(c.rgb, c.alpha), c.argb);
    }
}

} // namespace bitmap_font_test
