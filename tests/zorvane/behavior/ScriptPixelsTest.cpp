/*
 * Checks the pixel operations of the script API on images so small that single pixels can be
 * counted: text conversion, masks, fills, flips, drawing and resizing. Colours are 32-bit numbers
 * with alpha in the top byte, followed by red, green and blue. Some calls go straight to Script
 * and others by name through callApi, which also covers the conversion of arguments. The scale and
 * the autoscale flag are static state shared by the whole program, so the fixture sets them before
 * and after each test.
 */
#include "support/ScriptApiCall.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace script_pixels_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using platform::image::PixelImage;
using testsupport::callApi;

class Pixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::SCALE = 1;
        Script::imageApiAutoscale = true;
    }
    void TearDown() override
    {
        // Set back here as well, so that a test which changed the scale does not affect tests of
        // other fixtures.
        Engine::SCALE = 1;
        Script::imageApiAutoscale = true;
    }

    static std::shared_ptr<PixelImage> image(int w, int h, uint32_t fill) { return PixelImage::create(w, h, true, fill); }
    // The pixels whose alpha is not 0, as "x,y".
    static std::vector<std::string> opaquePixels(const PixelImage& image)
    {
        std::vector<std::string> found;
        // Goes row by row, so expected lists must name the pixels of the upper row first.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.getPixel32(x, y) >> 24) found.push_back(std::to_string(x) + "," + std::to_string(y));
        return found;
    }

    lang::TraceCapture traces;
};

TEST_F(Pixels, AnImageGoesToTextAndBackExactly)
{
    auto red = image(1, 1, 0xFFFF0000);
    // The text holds width, height and pixel data, parted by semicolons. A fixed text pins the
    // format down, which the round trip below could not do.
    EXPECT_EQ(Script::imageToText(red), "1;1;//8AAA==");

    auto mixed = image(3, 2, 0);
    // The half and nearly transparent colours are the hard ones: 0x01020304 has an alpha of 1, and
    // storing its colours multiplied by that alpha would lose them.
    const uint32_t colours[] = {0x00000000, 0x01020304, 0x80FF7F00, 0xFFFFFFFF, 0x7F00FF80, 0xFE123456};
    // Fills the rows in order: i = 4 goes to x = 4 % 3 = 1, y = 4 / 3 = 1.
    for (int i = 0; i < 6; ++i) mixed->setPixel32(i % 3, i / 3, colours[i]);
    auto text = callApi("imageToText", {mixed});
    auto back = callApi("imageFromText", {text}).as<PixelImage>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_TRUE(std::equal(back->pixels().begin(), back->pixels().end(), mixed->pixels().begin()));
}

TEST_F(Pixels, ATextThatCannotMakeAWholeImageIsRefused)
{
    const char* texts[] = {
        "",                      // no sizes
        "0;5;AAAA",              // no area
        "-1;1;AAAA",             // negative
        "2;2;AAAA",              // 4 bytes for 4 pixels
        "1;1;AA",                // one byte for one pixel
        "99999999;99999999;",    // more pixels than an image may hold
        "8193;1;",               // wider than an image may be
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Script::imageFromText(text), nullptr);
    }
    // Asked once after the loop, so it shows that a refusal is traced, not that each of the texts
    // was.
    EXPECT_TRUE(traces.contains("imageFromText: "));
}

TEST_F(Pixels, AMaskClearsTheImageWhereItLiesAndScalesAlphaByWhatItLeaves)
{
    auto target = image(8, 8, 0xFF000000);
    // The 4 x 4 mask starts two pixels up and left of the image, so just its lower right 2 x 2
    // part lies on it: 64 - 4 = 60 pixels stay opaque.
    Script::clearImageUsingMask(target, image(4, 4, 0xFFFFFFFF), -2, -2);
    auto left = opaquePixels(*target);
    EXPECT_EQ(left.size(), 60u);
    for (const char* cleared : {"0,0", "1,0", "0,1", "1,1"})
        EXPECT_EQ(std::count(left.begin(), left.end(), cleared), 0) << cleared;

    auto untouched = image(8, 8, 0xFF000000);
    // At x = 8 the mask begins just past the last column, 7, and covers nothing.
    Script::clearImageUsingMask(untouched, image(4, 4, 0xFFFFFFFF), 8, 0);
    EXPECT_EQ(opaquePixels(*untouched).size(), 64u);

    struct Case {
        uint32_t alpha, mask, result;
    };
    // The alpha is scaled by what the mask leaves: 64 leaves 191 of 255, and 200 x 191 / 255 =
    // 149.8 becomes 150. In the last case 201 x 127 / 255 = 100.1 becomes 100. The colour bits
    // stay as they were.
    const Case cases[] = {{200, 64, 150}, {255, 0, 255}, {255, 255, 0}, {201, 128, 100}};
    for (const Case& c : cases) {
        auto one = image(1, 1, c.alpha << 24 | 0x123456);
        Script::clearImageUsingMask(one, image(1, 1, c.mask << 24), 0, 0);
        EXPECT_EQ(one->getPixel32(0, 0), c.result << 24 | 0x123456) << c.alpha << " under " << c.mask;
    }
}

TEST_F(Pixels, RetainingKeepsTheMasksAlphaAndTheImagesColours)
{
    auto target = image(2, 1, 0xFF336699);
    // The mask covers x = 1 only. There its alpha 0x40 replaces 0xFF while its black colour is
    // ignored, and the pixel outside the mask keeps its full alpha.
    Script::retainImageUsingMask(target, image(1, 1, 0x40000000), 1, 0);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(target->getPixel32(1, 0), 0x40336699u);
}

TEST_F(Pixels, FillsAndSwapsMakeTheirColoursOpaque)
{
    auto target = image(2, 2, 0);
    // The colour is given with alpha 0 and still fills opaquely; without a colour the fill is
    // opaque black.
    callApi("fillImage", {target, 0x00123456});
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF123456u);
    callApi("fillImage", {target});
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF000000u);
    target->setPixel32(1, 0, 0xFF00FF00);
    // Both colours come without alpha, yet the first matches the opaque green pixel. Reading a
    // pixel through the API leaves the alpha out again.
    callApi("imageSwapColor", {target, 0x00FF00, 0x0000FF});
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(Script::imageGetPixel(target, 1, 0), 0x0000FF);
}

TEST_F(Pixels, AScaledGamePixelSetsTheBlockOfDevicePixelsItCovers)
{
    Engine::SCALE = 1.5;
    auto target = image(4, 4, 0);
    // At scale 1.5 game pixel 1 spans 1.5 to 3, which with edges rounded down gives device pixels
    // 1 and 2. Game pixel 0 spans 0 to 1.5 and gets device pixel 0 alone, so the two blocks meet
    // without overlap.
    Script::imageSetPixel(target, 1, 1, 0xFF0000);
    EXPECT_EQ(opaquePixels(*target), (std::vector<std::string>{"1,1", "2,1", "1,2", "2,2"}));
    auto corner = image(4, 4, 0);
    Script::imageSetPixel(corner, 0, 0, 0xFF0000);
    EXPECT_EQ(opaquePixels(*corner), (std::vector<std::string>{"0,0"}));
}

TEST_F(Pixels, NewAndPartialImagesFollowTheAutoscale)
{
    Engine::SCALE = 2;
    auto made = Script::newImage(10, 5);
    EXPECT_EQ(made->width(), 20);
    EXPECT_EQ(made->getPixel32(0, 0), 0u);
    // From here on sizes count in device pixels, though the scale is still 2.
    Script::imageApiAutoscale = false;
    EXPECT_EQ(Script::newImage(10, 5)->width(), 10);

    auto source = image(4, 2, 0xFF00FF00);
    // The area starts right of the last column, 3. The result is a single white pixel, not null,
    // so a script always has an image to go on with here.
    auto outside = Script::getSubImage(source, 4, 0, 2, 2);
    EXPECT_EQ(outside->width(), 1);
    EXPECT_EQ(outside->getPixel32(0, 0), 0xFFFFFFFFu);
    // Asks for 6 columns of an image that has 4: columns 0 to 3 are copied, 4 and 5 are filled
    // with opaque white.
    auto wide = Script::getSubImage(source, 0, 0, 6, 2);
    EXPECT_EQ(wide->getPixel32(3, 1), 0xFF00FF00u);
    EXPECT_EQ(wide->getPixel32(4, 1), 0xFFFFFFFFu);
}

TEST_F(Pixels, FlipsMirrorTheImageInPlace)
{
    auto target = image(3, 2, 0);
    target->setPixel32(0, 0, 0xFF0000FF);
    Script::flipImageHorizontal(target);
    EXPECT_EQ(target->getPixel32(2, 0), 0xFF0000FFu);
    Script::flipImageVertical(target);
    EXPECT_EQ(target->getPixel32(2, 1), 0xFF0000FFu);
    // One opaque pixel in total shows that the flips moved it, from 0,0 to 2,0 to 2,1, and left no
    // copy behind.
    EXPECT_EQ(opaquePixels(*target).size(), 1u);
}

TEST_F(Pixels, DrawingAnImageOnAnotherCopiesOrBlends)
{
    auto target = image(4, 4, 0xFF000000);
    auto half = image(2, 2, 0x80FFFFFF);
    callApi("drawImageOnImage", {half, target, 1, 1, 10});
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF000000u);
    // White at alpha 0x80 over black gives about 255 x 128 / 255 = 128 in the blue channel; the
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(double(target->getPixel32(1, 1) & 255), 128, 1);
    auto added = image(1, 1, 0xFF202020);
    // Adding works per channel, 0x10 + 0x20 = 0x30, and the alpha stays at its limit of 0xFF.
    callApi("drawImageOnImage", {image(1, 1, 0xFF101010), added, 0, 0, 0}); // blend mode add
    EXPECT_EQ(added->getPixel32(0, 0), 0xFF303030u);
}

TEST_F(Pixels, OperationsThatNeedAnImageTraceAndDoNothingWithoutOne)
{
    const char* needy[] = {"flipImageHorizontal", "flipImageVertical", "resizeImage", "imageToText"};
    for (const char* name : needy) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the message found below comes from this call.
        traces.clear();
        Value result = callApi(name, {Value()});
        EXPECT_TRUE(result.isNull() || result == Value(""));
        EXPECT_TRUE(traces.contains(std::string(name) + ": no image"));
    }
    traces.clear();
    // Here the image is present and the mask is missing, which is refused in the same way.
    callApi("retainImageUsingMask", {image(1, 1, 0), Value(), 0, 0});
    EXPECT_TRUE(traces.contains("retainImageUsingMask: no image"));
    EXPECT_EQ(callApi("imageGetPixel", {Value(), 0, 0}), Value(0));
}

TEST_F(Pixels, ResizingDrawsTheImageScaledIntoANewOne)
{
    auto source = image(2, 1, 0xFFFF0000);
    source->setPixel32(1, 0, 0xFF0000FF);
    // The factors 2 and 3 turn 2 x 1 into 4 x 3. Each source pixel becomes a block of 2 x 3, so
    // columns 0 and 1 are red, 2 and 3 are blue, and the source keeps its size.
    auto bigger = callApi("resizeImage", {source, 2, 3, false}).as<PixelImage>();
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->width(), 4);
    EXPECT_EQ(bigger->height(), 3);
    EXPECT_EQ(bigger->getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(bigger->getPixel32(3, 2), 0xFF0000FFu);
    EXPECT_EQ(source->width(), 2);
}

} // namespace script_pixels_test
