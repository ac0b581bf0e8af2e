#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "support/data/AssetFolder.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/fonts/BitmapFont.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"

namespace {

using zorvane::graphics::fonts::BitmapFont;
using zorvane::models::Font;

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
    EXPECT_EQ(font._glyphs.at(65).tileID, 0);
    EXPECT_EQ(font._glyphs.at(32).tileID, -1);
    EXPECT_EQ(font._glyphs.at(66).tileID, -1);
    // 9 + 5 + 7 advances, and spacing 2 twice; "Z" has no glyph but counts for spacing.
    EXPECT_EQ(font.getTextWidth("A B"), 21 + 4);
    EXPECT_EQ(font.getTextWidth("AZ"), 9 + 2);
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
    font.loadAngelCode(nullptr, description);
    EXPECT_EQ(font.getTextWidth("AB"), 0);
    EXPECT_EQ(font.numLetters(), 0);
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
    zorvane::lang::TraceCapture trace;
    BitmapFont font;
    font.loadAngelCode(platform::image::PixelImage::create(16, 16), description);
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
    const Case cases[] = {
        {"AAA", INT32_MAX, 1.0, INT32_MAX},
        {"BBB", INT32_MIN, 1.0, INT32_MIN},
        {"A", 0, 1e12, INT32_MAX},
        {"B", 0, 1e12, INT32_MIN},
        {"A", 0, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        font.xSpacing = c.spacing;
        EXPECT_EQ(font.getTextWidth(c.text, c.scale), c.width);
    }
    EXPECT_EQ(font.getFontHeight(1e12), INT32_MAX);
    EXPECT_EQ(font.getFontHeight(-1e12), INT32_MIN);
}

TEST(FontResource, LoadsAtItsScaleAndFallsBackToTheBuiltInGlyphs)
{
    testdata::AssetFolder folder;
    auto page = *platform::image::encodePng(*platform::image::PixelImage::create(16, 16));
    folder.write("assets/graphics/1x/font-3.fnt", bytesOf(DESCRIPTION));
    folder.write("assets/graphics/1x/font-3.png", page);
    folder.write("assets/graphics/default-font.fnt", bytesOf(DESCRIPTION));
    folder.write("assets/graphics/default-font.png", page);
    zorvane::Engine::SCALE = 2;

    Font font(3, -1, "Title", false);
    EXPECT_EQ(font.getHeight(), 0);
    EXPECT_EQ(font.getTextWidth("A"), 0);
    font.loadGraphics();
    EXPECT_DOUBLE_EQ(font.fontScale, 1.0);
    EXPECT_EQ(font.getHeight(), 20);

    Font builtIn(-1, 0, "", true);
    builtIn.loadGraphics();
    EXPECT_DOUBLE_EQ(builtIn.fontScale, 2.0);
    EXPECT_EQ(Font::defaultFont, builtIn.font);
    EXPECT_TRUE(builtIn.font->isDefault);

    font.unloadGraphics();
    EXPECT_EQ(font.font, Font::defaultFont);
    EXPECT_DOUBLE_EQ(font.fontScale, 1.0);
    EXPECT_TRUE(font.isBitmapFont(nullptr));
    pugi::xml_document other;
    other.load_string("<font><info face='x'/></font>");
    EXPECT_FALSE(font.isBitmapFont(&other));
    other.load_string("<page/>");
    EXPECT_FALSE(font.isBitmapFont(&other));
}

} // namespace
