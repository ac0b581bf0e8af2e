/*
 * Renders text fields to images and judges them by which pixel rows show a given colour, not by
 * comparing pictures. That makes the tests independent of the exact shapes of the glyphs. They
 * cover HTML colours and line breaks, word wrapping, an empty box and a font that can't be found.
 */
#include "platform/display/TextField.h"

#include "platform/geom/Pixel.h"
#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

namespace text_field_test {

using namespace platform;
using platform::display::TextField;

namespace {

// The rows of `image` holding any visible pixel of colour `rgb` (ignoring antialiasing).
std::vector<int> rowsWithColour(const image::PixelImage& image, uint32_t rgb)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            uint32_t p = image.getPixel32(x, y);
            // Edge pixels are blended and mostly transparent, so only nearly opaque ones count.
            // One hit is enough for a row, which keeps the list free of duplicates and in rising
            // order.
            if (geom::alphaOf(p) > 200 && (p & 0xFFFFFF) == rgb) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

} // namespace

class TextFieldTest : public testing::Test {
protected:
    // The font library is shared by the whole program; resetting it on both sides keeps fonts
    // loaded by one test out of the next.
    void SetUp() override { text::FontLibrary::reset(); }
    void TearDown() override { text::FontLibrary::reset(); }
};

TEST_F(TextFieldTest, DrawsEachHtmlSpanInItsColourOnItsOwnLine)
{
    TextField field;
    field.defaultTextFormat = {.font = "_sans", .size = 9.0, .color = 0xFFFF00u, .bold = std::nullopt, .leading = -2.0};
    field.setWordWrap(true);
    field.setMultiline(true);
    field.setWidth(70);
    field.setHeight(50);
    field.setHtmlText("<font color='#ffff00'>FPS: 60</font><br><font color='#00ffff'>MEM: 12</font>");
    // The tags are gone from the plain text, and <br> has become a line feed.
    EXPECT_EQ(field.text(), "FPS: 60\nMEM: 12");
    auto image = field.renderedImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 70);
    auto yellow = rowsWithColour(*image, 0xFFFF00);
    auto cyan = rowsWithColour(*image, 0x00FFFF);
    ASSERT_FALSE(yellow.empty());
    ASSERT_FALSE(cyan.empty());
    // The lowest yellow row lies above the highest cyan one, so the two lines do not overlap.
    EXPECT_LT(yellow.back(), cyan.front());
    // The last pixel of the 70 x 50 box has no text on it and must stay fully transparent.
    EXPECT_EQ(geom::alphaOf(image->getPixel32(69, 49)), 0u);
}

TEST_F(TextFieldTest, WrapsWordsAtTheBoxWidthOnlyWhenAsked)
{
    TextField field;
    field.defaultTextFormat.color = 0xFFFFFF;
    field.setWidth(60);
    field.setHeight(60);
    field.setMultiline(true);
    field.setText("wrap these words please");
    // Counts runs of neighbouring rows, a gap starting a new line: rows 3, 4, 5, 14, 15 would give
    // 2.
    auto lines = [&] {
        auto rows = rowsWithColour(*field.renderedImage(), 0xFFFFFF);
        int count = rows.empty() ? 0 : 1;
        for (size_t i = 1; i < rows.size(); ++i)
            count += rows[i] > rows[i - 1] + 1;
        return count;
    };
    // Allowing several lines does not wrap by itself; the text runs past the box in one line.
    EXPECT_EQ(lines(), 1);
    field.setWordWrap(true);
    // A lower bound only, as the number of lines depends on the width of the font found.
    EXPECT_GE(lines(), 2);
}

TEST_F(TextFieldTest, AnEmptyBoxDrawsNothingAndAnUnknownFontFallsBack)
{
    TextField field;
    field.setWidth(0);
    field.setText("x");
    // A box without width gives no image at all, so callers have to check for null.
    EXPECT_EQ(field.renderedImage(), nullptr);
    field.setWidth(20);
    field.setHeight(20);
    field.defaultTextFormat.font = "/no/such/font.ttf";
    field.defaultTextFormat.color = 0xFFFFFF;
    field.setText("x");
    // Some pixels in the text's colour prove that another font was used instead.
    EXPECT_FALSE(rowsWithColour(*field.renderedImage(), 0xFFFFFF).empty());
}

} // namespace text_field_test
