/*
 * Checks what the effects paint, first as whole frames against stored golden pictures and then as
 * single pixels against formulas worked out on the CPU. Effects are made through factories, one at
 * a time inside the loops, and their models are drawn over the stage's content picture. The last
 * two tests fill that content with a flat colour first, so that differences between pixels can
 * come only from the shader.
 */
#include "platform/geom/Pixel.h"
#include "support/graphics/PassStage.h"
#include "support/platform/FixedScene.h"
#include "zorvane/graphics/shaders/BloomShader.h"
#include "zorvane/graphics/shaders/BlurShader.h"
#include "zorvane/graphics/shaders/CSBShader.h"
#include "zorvane/graphics/shaders/GrainShader.h"
#include "zorvane/graphics/shaders/GrayscaleShader.h"
#include "zorvane/graphics/shaders/HueShader.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/ScanlineShader.h"
#include "zorvane/graphics/shaders/SepiaShader.h"
#include "zorvane/graphics/shaders/SharpenShader.h"
#include "zorvane/graphics/shaders/TintShader.h"

#include <gtest/gtest.h>

#include <functional>

namespace shader_effects_test {

using namespace zorvane::graphics::shaders;
using ShaderEffects = testsupport::PassStage;
using MakeShader = std::function<BasicShaderPtr()>;

namespace {

// Within `tolerance` per channel: software GL rounds on its own terms.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    using namespace platform::geom;
    // Both sides are cast to int before subtracting, so a channel below the expected one gives a
    // negative difference and not a wrapped, huge one. Alpha counts like the colours.
    for (auto channel : {alphaOf, redOf, greenOf, blueOf}) {
        if (std::abs(int(channel(actual)) - int(channel(expected))) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ShaderEffects, EachEffectDrawsItsGoldenPicture)
{
    struct Case {
        const char* golden;
        MakeShader make;
    };
    const Case cases[] = {
        {"scanline.png", [] { return std::make_shared<ScanlineShader>(2); }},
        {"sepia.png", [] { return std::make_shared<SepiaShader>(); }},
        {"grain.png", [] { return std::make_shared<GrainShader>(0.4, true); }},
        {"bloom.png", [] { return std::make_shared<BloomShader>(0.25, 0.05); }},
        {"tint.png", [] { return std::make_shared<TintShader>(0xFF8000, 0.5); }},
        {"csb.png", [] { return std::make_shared<CSBShader>(1.5, 0.9, 0.4); }},
        {"grayscale.png", [] { return std::make_shared<GrayscaleShader>(); }},
        {"sharpen.png", [] { return std::make_shared<SharpenShader>(); }},
        {"blur.png", [] { return std::make_shared<BlurShader>(2, 1, 0); }},
        {"invert.png", [] { return std::make_shared<InvertShader>(); }},
        {"hue.png", [] { return std::make_shared<HueShader>(120); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        BasicShaderPtr shader = c.make();
        // A pass that did not build leaves the picture as it is, so the test stops here rather
        // than compare an untouched frame.
        ASSERT_TRUE(shader->model->usable());
        auto frame = draw({shader->model});
        EXPECT_EQ(testsupport::compareWithGolden(*frame, c.golden, 2, "tests/zorvane/graphics/shaders/golden"), "");
    }
}

TEST_F(ShaderEffects, TheColourFormulasGiveTheirValuesOnOnePixel)
{
    // (20, 8) of the picture: red 164, green 65, blue 112.
    const double r = 164 / 255.0, g = 65 / 255.0, b = 112 / 255.0;
    // Clamps to 0..1, scales to 255 and rounds to the nearest whole number. Sepia red is 0.393 x
    // 164 + 0.769 x 65 + 0.189 x 112 = 135.6, so 136.
    auto pack = [](double red, double green, double blue) {
        auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        return 0xFF000000u | c(red) << 16 | c(green) << 8 | c(blue);
    };
    double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
    struct Case {
        const char* name;
        MakeShader make;
        uint32_t expected;
    };
    // CSBShader takes contrast first: at 0 each channel falls to the middle, 0.5, whatever the
    // pixel was. Amounts, radius, angle or weight of 0, and csb values of 1, must give the pixel
    // back unchanged.
    const Case cases[] = {
        {"sepia", [] { return std::make_shared<SepiaShader>(); },
         pack(0.393 * r + 0.769 * g + 0.189 * b, 0.349 * r + 0.686 * g + 0.168 * b, 0.272 * r + 0.534 * g + 0.131 * b)},
        {"grayscale", [] { return std::make_shared<GrayscaleShader>(); }, pack(luminance, luminance, luminance)},
        {"invert", [] { return std::make_shared<InvertShader>(); }, pack(1 - r, 1 - g, 1 - b)},
        {"tint, amount 0", [] { return std::make_shared<TintShader>(0x00FF00, 0.0); }, pack(r, g, b)},
        {"tint, amount 1", [] { return std::make_shared<TintShader>(0x00FF00, 1.0); }, 0xFF00FF00},
        {"csb at 1", [] { return std::make_shared<CSBShader>(); }, pack(r, g, b)},
        {"csb, contrast 0", [] { return std::make_shared<CSBShader>(0, 1, 1); }, pack(0.5, 0.5, 0.5)},
        {"blur, radius 0", [] { return std::make_shared<BlurShader>(0); }, pack(r, g, b)},
        {"sharpen, amount 0", [] { return std::make_shared<SharpenShader>(0); }, pack(r, g, b)},
        {"hue 0", [] { return std::make_shared<HueShader>(0); }, pack(r, g, b)},
        {"bloom without weight", [] { return std::make_shared<BloomShader>(0); }, pack(r, g, b)},
        {"grain without amount", [] { return std::make_shared<GrainShader>(0); }, pack(r, g, b)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(pixelAfter(c.make()->model, 20, 8), c.expected));
    }
    // The third argument is the saturation. At 0 it uses other weights than the grayscale effect:
    // 89.4 here against 100.0 there for this pixel, so a tolerance of 2 still tells the two
    // formulas apart.
    double l = 0.2125 * r + 0.7154 * g + 0.0721 * b;
    EXPECT_TRUE(near(pixelAfter(std::make_shared<CSBShader>(1, 1, 0)->model, 20, 8), pack(l, l, l)));
}

TEST_F(ShaderEffects, HueLeavesGreysGreyWhateverTheTurn)
{
    // Grey has equal channels and thus no hue to turn, so even half a turn must leave it alone.
    content->fillRect(content->rect(), 0xFF808080);
    EXPECT_TRUE(near(pixelAfter(std::make_shared<HueShader>(180)->model, 5, 5), 0xFF808080));
}

TEST_F(ShaderEffects, ScanlinesBlackenEveryOtherBandStartingAtTheBottom)
{
    content->fillRect(content->rect(), 0xFF4080C0);
    auto frame = draw({std::make_shared<ScanlineShader>(1)->model});
    // Texture coordinate y = 0 is the bottom row.
    EXPECT_EQ(frame->getPixel32(3, SIZE - 1), 0xFF000000u);
    // Bands are one pixel high here and the first one is black, so counting up from the bottom the
    // rows go black, picture, black.
    EXPECT_EQ(frame->getPixel32(3, SIZE - 2), 0xFF4080C0u);
    EXPECT_EQ(frame->getPixel32(3, SIZE - 3), 0xFF000000u);
}

} // namespace shader_effects_test
