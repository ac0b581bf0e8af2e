/*
 * Builds small display trees and renders them through the GL renderer of the base fixture, so that
 * tests can read back single pixels. The content picture is made once per fixture object; draw()
 * builds a new root around it for each call, and pixelAfter() is draw() with one pass and nothing
 * after it.
 */
#include "support/graphics/PassStage.h"

#include "zorvane/Engine.h"
#include "zorvane/utils/motion/TweenManager.h"

namespace testsupport {

using zorvane::Engine;

void PassStage::SetUp()
{
    GlFixture::SetUp();
    Engine::resetStatics();
    zorvane::utils::motion::TweenManager::resetStatics();
}

void PassStage::TearDown()
{
    // Reverse order of SetUp(): the statics are reset while the GL context still exists, and the
    // base fixture drops it last.
    zorvane::utils::motion::TweenManager::resetStatics();
    Engine::resetStatics();
    GlFixture::TearDown();
}

platform::image::PixelImagePtr PassStage::picture()
{
    auto image = platform::image::PixelImage::create(SIZE, SIZE, false);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            uint32_t red = uint32_t(x * 255 / (SIZE - 1));
            uint32_t green = uint32_t(y * 255 / (SIZE - 1));
            // x + y is at most 62 here, giving 248, so the blue ramp does not wrap at this SIZE.
            uint32_t blue = uint32_t((x + y) * 4 % 256);
            image->setPixel32(x, y, 0xFF000000u | red << 16 | green << 8 | blue);
        }
    }
    image->fillRect({12, 12, 8, 8}, 0xFFFFFFFF);
    image->fillRect({0, 0, SIZE, 2}, 0xFF000000);
    return image;
}

platform::image::PixelImagePtr PassStage::draw(const std::vector<zorvane::graphics::shaders::PostProcessPtr>& installed,
                                               const platform::display::DisplayObjectPtr& after)
{
    auto root = std::make_shared<platform::display::Sprite>();
    root->addChild(std::make_shared<platform::display::Bitmap>(content));
    auto shaderLayer = std::make_shared<platform::display::Sprite>();
    for (const auto& pass : installed)
        shaderLayer->addChild(pass);
    root->addChild(shaderLayer);
    if (after)
        root->addChild(after);
    if (!installed.empty())
        installed.front()->capture();
    renderer->render(*root, {.width = SIZE, .height = SIZE});
    return renderer->capture();
}

uint32_t PassStage::pixelAfter(const zorvane::graphics::shaders::PostProcessPtr& pass, int x, int y)
{
    return draw({pass})->getPixel32(x, y);
}

} // namespace testsupport
