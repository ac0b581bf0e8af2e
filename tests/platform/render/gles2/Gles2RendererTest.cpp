#include "platform/render/gles2/Gles2Renderer.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/gles2/GlDrawable.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::display;
using platform::render::gles2::Gles2Renderer;
using platform::render::gles2::GlDrawable;
using platform::render::gles2::RenderTarget;

namespace {

using Gles2RendererTest = testsupport::GlFixture;

std::shared_ptr<Shape> square(uint32_t rgb, double x, double y, double size)
{
    auto shape = std::make_shared<Shape>();
    shape->graphics.beginFill(rgb);
    shape->graphics.drawRect(0, 0, size, size);
    shape->x = x;
    shape->y = y;
    return shape;
}

// Sends everything drawn after it into a texture, then shows that texture's left half.
class CaptureRest : public GlDrawable {
public:
    explicit CaptureRest(const RenderTarget& target) : target(target) {}
    void renderGl(Gles2Renderer& renderer, const geom::Matrix&) override { renderer.setOutput(&target); }
    const RenderTarget& target; // owned by the test
};

} // namespace

TEST_F(Gles2RendererTest, MatchesTheGoldenFrameOfTheFixedScene)
{
    renderer->render(*testsupport::makeFixedScene(), testsupport::fixedSceneFrame());
    auto frame = renderer->capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(testsupport::compareWithGolden(*frame, "gles2_scene.png", 2), "");
}

TEST_F(Gles2RendererTest, CapturesTopRowsAtTheTopAndBlendsContainers)
{
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0x808080, 0, 0, 4));
    group->blendMode = geom::BlendMode::Multiply;
    renderer->render(*group, {.width = 128, .height = 128, .background = 0xFF80FF40});
    auto frame = renderer->capture();
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF408020u);
    EXPECT_EQ(frame->getPixel32(0, 127), 0xFF80FF40u);
}

TEST_F(Gles2RendererTest, ADrawableCanSendTheRestOfTheFrameIntoATexture)
{
    RenderTarget target(128, 128);
    ASSERT_TRUE(target.complete());
    auto root = std::make_shared<Sprite>();
    root->addChild(square(0xFF0000, 0, 0, 8));
    root->addChild(std::make_shared<CaptureRest>(target));
    root->addChild(square(0x00FF00, 16, 0, 8));
    renderer->render(*root, {.width = 128, .height = 128});
    auto frame = renderer->capture();
    EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(18, 2), 0xFF000000u); // went to the texture instead
    EXPECT_TRUE(renderer->supports(render::Feature::CustomGlDrawing));
}

TEST_F(Gles2RendererTest, RefusesAnImageLargerThanTheTextureLimitWithAMessage)
{
    renderer->limitTextureSize(64);
    auto bitmap = std::make_shared<Bitmap>(image::PixelImage::create(65, 10, true, 0xFFFFFFFF));
    zorvane::lang::TraceCapture capture;
    renderer->render(*bitmap, {.width = 128, .height = 128});
    renderer->render(*bitmap, {.width = 128, .height = 128});
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "Image of 65 x 10 pixels refused: larger than the largest texture size, 64");
    EXPECT_EQ(renderer->capture()->getPixel32(0, 0), 0xFF000000u);
}

TEST_F(Gles2RendererTest, ClipsATurnedScrollRectangleExactlyAlsoInsideAGroup)
{
    ASSERT_TRUE(renderer->supports(render::Feature::RotatedClipping));
    auto turned = std::make_shared<Sprite>();
    turned->addChild(square(0xFFFFFF, -100, -100, 200));
    turned->scrollRect = geom::Rectangle{0, 0, 40, 40};
    turned->rotation = 45;
    turned->x = 64;
    turned->y = 20;
    // A diamond with corners (64, 20), (92, 48), (64, 77), (36, 48).
    // Plain; inside a group; and as a group itself, whose layer gets the open clip anew.
    for (int grouping : {0, 1, 2}) {
        SCOPED_TRACE(grouping);
        auto root = std::make_shared<Sprite>();
        root->addChild(turned);
        root->blendMode = grouping == 1 ? geom::BlendMode::Screen : geom::BlendMode::Normal;
        turned->blendMode = grouping == 2 ? geom::BlendMode::Screen : geom::BlendMode::Normal;
        renderer->render(*root, {.width = 128, .height = 128});
        auto frame = renderer->capture();
        EXPECT_EQ(frame->getPixel32(64, 48), 0xFFFFFFFFu);
        EXPECT_EQ(frame->getPixel32(40, 24), 0xFF000000u); // inside the bounding box only
        EXPECT_EQ(frame->getPixel32(88, 72), 0xFF000000u);
    }
    turned->blendMode = geom::BlendMode::Normal;
    renderer->render(*turned, {.width = 128, .height = 128});
    EXPECT_EQ(renderer->capture()->getPixel32(64, 48), 0xFFFFFFFFu); // the stencil was left clean
}

TEST_F(Gles2RendererTest, SmallImagesSharingATextureDoNotBleedIntoEachOtherWhenSmoothed)
{
    auto root = std::make_shared<Sprite>();
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int i = 0; i < 3; ++i) {
        auto bitmap = std::make_shared<Bitmap>(image::PixelImage::create(4, 4, true, colours[i]), true);
        bitmap->x = i * 40;
        bitmap->scaleX = bitmap->scaleY = 8.0;
        root->addChild(bitmap);
    }
    renderer->render(*root, {.width = 128, .height = 128});
    auto frame = renderer->capture();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (int x : {0, 31})
            for (int y : {0, 31})
                EXPECT_EQ(frame->getPixel32(i * 40 + x, y), colours[i]);
    }
}

TEST_F(Gles2RendererTest, DrawsMoreSmallImagesThanTheSharedTextureHoldsAndShowsTheirChanges)
{
    // 64 images of 256 x 256 pixels, each shown at 16 x 16: more than one shared texture holds.
    auto root = std::make_shared<Sprite>();
    std::vector<image::PixelImagePtr> images;
    auto colour = [](int i) { return 0xFF000000u | uint32_t(i * 4) << 16 | uint32_t(255 - i * 4) << 8 | uint32_t(i * 37 % 256); };
    for (int i = 0; i < 64; ++i) {
        images.push_back(image::PixelImage::create(256, 256, true, colour(i)));
        auto bitmap = std::make_shared<Bitmap>(images.back());
        bitmap->x = (i % 8) * 16;
        bitmap->y = (i / 8) * 16;
        bitmap->scaleX = bitmap->scaleY = 1.0 / 16.0;
        root->addChild(bitmap);
    }
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        SCOPED_TRACE(frameNumber);
        if (frameNumber == 2)
            images[5]->fillRect(images[5]->rect(), 0xFFFFFFFFu);
        renderer->render(*root, {.width = 128, .height = 128});
        auto frame = renderer->capture();
        for (int i = 0; i < 64; ++i) {
            uint32_t expected = frameNumber == 2 && i == 5 ? 0xFFFFFFFFu : colour(i);
            ASSERT_EQ(frame->getPixel32((i % 8) * 16 + 8, (i / 8) * 16 + 8), expected) << i;
        }
    }
}
