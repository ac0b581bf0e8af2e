#include "support/scene/SampleScene.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/graphics/fonts/TextAlign.h"

#include <gtest/gtest.h>

namespace {

using namespace zorvane::graphics::fonts;
using zorvane::Engine;

// Glyphs of the sample font advance 7 pixels with a letter spacing of 1; lines are 9 high
// with a line spacing of 1.
class LabelTest : public testing::Test {
protected:
    void SetUp() override { Engine::SCALE = 1; }
    LabelPtr label = std::make_shared<Label>(testsupport::makeSampleFont());
};

std::vector<double> xsOf(const platform::display::Tilemap& map)
{
    std::vector<double> xs;
    for (const auto& tile : map.tiles) xs.push_back(tile.x);
    return xs;
}

TEST_F(LabelTest, ANewLabelShowsNoTextUntilItGetsAWidth)
{
    label->set_text("AB");
    EXPECT_TRUE(label->_characterTilemap->tiles.empty());
    EXPECT_EQ(label->_characterTilemap->height, 1);
    label->setWidth(0);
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
    label->set_text("A\\nB");
    EXPECT_EQ(label->_text, "A\nB");
    label->setWidth(40);
    label->set_padding(2);
    label->set_alignment(TextAlign::RIGHT);
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2 + 40 - 7, 2 + 40 - 7}));
    EXPECT_EQ(label->_characterTilemap->tiles[1].y, 2 + 10 + 1) << "second line: padding + spacing + height";
    label->set_alignment(TextAlign::CENTER);
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2 + 16, 2 + 16}));
    label->set_alignment(5);
    EXPECT_EQ(xsOf(*label->_characterTilemap), (std::vector<double>{2, 2}));
}

TEST_F(LabelTest, OutlineAndShadowExcludeEachOtherAndGrowTheLabel)
{
    label->set_fixedWidth(false);
    label->set_text("A");
    label->set_outline(true);
    EXPECT_EQ(label->_outlineTilemap->tiles.size(), 9u);
    EXPECT_EQ(label->_characterTilemap->tiles.at(0).x, 1);
    EXPECT_EQ(label->_characterTilemap->width, 7 + 2);
    label->set_shadow(true);
    EXPECT_FALSE(label->_outline);
    EXPECT_EQ(label->_characterTilemap->height, 9 + 1);
    label->set_autoUpperCase(true);
    label->set_text("abc");
    EXPECT_EQ(label->_text, "ABC");
}

} // namespace
