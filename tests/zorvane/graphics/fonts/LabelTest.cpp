/*
 * Checks how a label lays out text as glyph tiles and where it stands on its parent. Setters
 * change text, width, alignment or effects, and the tests read the resulting tiles, or call
 * layoutLines directly to see the line breaks. The last test changes the asset scale and calls
 * updateScale on labels with three sources of glyphs. The scale and the default font are static,
 * so the fixture resets both around each test.
 */
#include "support/scene/SampleScene.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/graphics/fonts/TextAlign.h"
#include "zorvane/models/Font.h"

#include <gtest/gtest.h>

namespace label_test {

namespace {

using namespace zorvane::graphics::fonts;
using zorvane::Engine;

// Glyphs of the sample font advance 7 pixels with a letter spacing of 1; lines are 9 high
// with a line spacing of 1.
class LabelTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::SCALE = 1;
        zorvane::models::Font::resetStatics();
    }
    void TearDown() override
    {
        Engine::SCALE = 1;
        zorvane::models::Font::resetStatics();
    }
    LabelPtr label = std::make_shared<Label>(testsupport::makeSampleFont());
};

// Collects the tile positions in tile order, which lets one comparison cover the alignment of
// several lines.
std::vector<double> xsOf(const platform::display::Tilemap& map)
{
    std::vector<double> xs;
    for (const auto& tile : map.tiles) xs.push_back(tile.x);
    return xs;
}

TEST_F(LabelTest, ANewLabelShowsNoTextUntilItGetsAWidth)
{
    label->set_text("AB");
    // Text alone produces no tiles, and the empty tilemap keeps a height of 1 instead of 0.
    EXPECT_TRUE(label->_characterTilemap->tiles.empty());
    EXPECT_EQ(label->_characterTilemap->height, 1);
    label->setWidth(0);
    // A width of 0 is raised to 1, and a font scale of -2 is taken as 2.
    EXPECT_EQ(label->_fieldWidth, 1);
    label->set_fontScale(-2);
    EXPECT_EQ(label->_fontScale, 2);
}

TEST_F(LabelTest, WrapsCutsAndAlignsLines)
{
    struct Case {
        const char* text;
        bool wordWrap;
        bool multiLine;
        int width;
        std::vector<std::string> lines;
    };
    // "AB " is 20 wide, "CD " 20 and "AB CD " 41: the width test counts the trailing blank.
    const Case cases[] = {{"AB CD", true, true, 35, {"AB", "CD"}},
                          {"AB CD", true, false, 35, {"AB"}},
                          {"AB CD", true, true, 41, {"AB CD"}},
                          {"AB CDE", false, false, 30, {"AB C"}},
                          {"AB CD", true, true, 10, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.width));
        label->set_wordWrap(c.wordWrap);
        label->set_multiLine(c.multiLine);
        label->set_text(c.text);
        int32_t content = 0;
        EXPECT_EQ(label->layoutLines(c.width, content), c.lines);
    }
    label->set_wordWrap(true);
    label->set_multiLine(true);
    // The text holds a backslash and an n, as two characters; set_text turns them into a line
    // break.
    label->set_text("A\\nB");
    EXPECT_EQ(label->_text, "A\nB");
    label->setWidth(40);
    label->set_padding(2);
    label->set_alignment(TextAlign::RIGHT);
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2 + 40 - 7, 2 + 40 - 7}));
    EXPECT_EQ(label->_characterTilemap->tiles[1].y, 2 + 10 + 1) << "second line: padding + spacing + height";
    label->set_alignment(TextAlign::CENTER);
    // The free space of 40 - 7 = 33 is halved and cut to 16, then the padding of 2 is added.
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2 + 16, 2 + 16}));
    // An unknown alignment value lays the lines out from the left.
    label->set_alignment(5);
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2, 2}));
}

TEST_F(LabelTest, OutlineAndShadowExcludeEachOtherAndGrowTheLabel)
{
    label->set_fixedWidth(false);
    label->set_text("A");
    label->set_outline(true);
    // One glyph gives nine outline tiles. The letter itself moves right by 1, and the label grows
    // by a pixel on both sides.
    EXPECT_EQ(label->_outlineTilemap->tiles.size(), 9u);
    EXPECT_EQ(label->_characterTilemap->tiles.at(0).x, 1);
    EXPECT_EQ(label->_characterTilemap->width, 7 + 2);
    // Switching the shadow on clears the outline, so the height grows by 1 and not by the
    // outline's 2.
    label->set_shadow(true);
    EXPECT_FALSE(label->_outline);
    EXPECT_EQ(label->_characterTilemap->height, 9 + 1);
    label->set_autoUpperCase(true);
    // Upper case is applied to the stored text, not just to the tiles.
    label->set_text("abc");
    EXPECT_EQ(label->_text, "ABC");
}

// After a change of the asset scale the label stands at its logical position times the new scale,
// from its parent's anchor, and draws with the glyph set of that scale.
TEST_F(LabelTest, ANewAssetScaleMovesTheLabelAndTakesUpTheGlyphSetOfThatScale)
{
    // A shared default is needed for the label built without a font.
    zorvane::models::Font::defaultFont = testsupport::makeSampleFont();
    auto ownFont = label;
    auto defaultFont = std::make_shared<Label>();
    auto resourceFont = std::make_shared<Label>();
    auto resource = std::make_shared<zorvane::models::Font>(3, -1, "Score", false);
    resource->font = testsupport::makeSampleFont();
    resource->fontScale = 1;
    resourceFont->set_zorvaneFont(resource);
    for (const LabelPtr& each : {ownFont, defaultFont, resourceFont}) {
        each->set_labelX(10);
        each->set_labelY(-4);
    }
    defaultFont->cacheParentAnchor = std::make_shared<zorvane::utils::Point>(3, 5);

    Engine::SCALE = 2;
    resource->font = testsupport::makeSampleFont(); // as the reload from the 2x folder leaves it
    // Taken before updateScale to prove that a label given its own glyphs does not swap them.
    const auto ownGlyphs = ownFont->_font;
    for (const LabelPtr& each : {ownFont, defaultFont, resourceFont}) each->updateScale();

    EXPECT_EQ(ownFont->x, 20);
    EXPECT_EQ(ownFont->y, -8);
    EXPECT_EQ(ownFont->_font, ownGlyphs);
    EXPECT_EQ(ownFont->get_fontScale(), 1) << "a glyph set of its own keeps its scale";
    // The anchor is subtracted unscaled: 10 x 2 - 3 = 17, and -4 x 2 - 5 = -13.
    EXPECT_EQ(defaultFont->x, 20 - 3);
    EXPECT_EQ(defaultFont->y, -8 - 5);
    EXPECT_EQ(defaultFont->_font, zorvane::models::Font::defaultFont);
    EXPECT_EQ(defaultFont->get_fontScale(), 2) << "the default glyph set is drawn at the asset scale";
    // The resource got a new glyph set after the label was given the resource, so updateScale must
    // fetch it again instead of keeping the old pointer.
    EXPECT_EQ(resourceFont->_font, resource->font) << "the font resource's glyph set of the new scale";
    EXPECT_EQ(resourceFont->x, 20);
}

} // namespace

} // namespace label_test
