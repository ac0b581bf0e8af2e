#include "platform/render/gles2/Gles2Renderer.h"

#include "platform/display/Bitmap.h"
#include "platform/geom/Pixel.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/render/gles2/GlDrawable.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"
#include "zorvane/lang/Trace.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace gles2_renderer_test {

using namespace platform;
using namespace platform::display;
using platform::render::gles2::FrameStatistics;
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

namespace {

// An image of `size` x `size` whose colours change across it, opaque or with alpha rising
// from left to right.
image::PixelImagePtr gradientImage(int size, bool opaque)
{
    auto picture = image::PixelImage::create(size, size, !opaque, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint32_t alpha = opaque ? 255u : uint32_t(40 + x * 215 / size);
            picture->setPixel32(x, y, alpha << 24 | uint32_t(x * 255 / size) << 16 | uint32_t(y * 255 / size) << 8 |
                                          uint32_t((x + y) * 127 / size));
        }
    return picture;
}

// Both renderers' frames of `root` must agree within 2/255 in every channel of every pixel.
void expectSoftwareAgrees(Gles2Renderer& gl, const DisplayObject& root, const render::FrameSetup& setup)
{
    render::software::SoftwareRenderer software;
    software.render(root, setup);
    gl.render(root, setup);
    auto onGpu = gl.capture();
    auto onCpu = software.capture();
    ASSERT_TRUE(onGpu && onCpu);
    EXPECT_LE(testsupport::largestChannelDifference(*onCpu, *onGpu), 2);
}

constexpr render::FrameSetup FRAME_128{.width = 128, .height = 128};

} // namespace

TEST_F(Gles2RendererTest, BlendsMultiplyScreenAndAddStraightOntoTheFrameAsTheirGroupsWould)
{
    struct Case {
        geom::BlendMode mode;
        uint32_t background;
        int copiesWithoutGroup; // 1: the group stays
    };
    const Case cases[] = {{geom::BlendMode::Multiply, 0xFF000000u, 0},
                          {geom::BlendMode::Screen, 0xFF000000u, 0},
                          {geom::BlendMode::Add, 0xFF000000u, 0},
                          // Over a translucent frame the groups stay.
                          {geom::BlendMode::Multiply, 0xE0204060u, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.background);
        auto root = std::make_shared<Sprite>();
        root->addChild(std::make_shared<Bitmap>(gradientImage(128, c.background >> 24 == 0xFF)));
        auto blended = std::make_shared<Sprite>();
        auto picture = std::make_shared<Bitmap>(gradientImage(64, false), true);
        picture->scaleX = picture->scaleY = 1.5;
        picture->x = 30;
        picture->y = 7;
        blended->addChild(picture);
        blended->alpha = 0.6;
        blended->blendMode = c.mode;
        root->addChild(blended);
        const render::FrameSetup setup{.width = 128, .height = 128, .background = c.background};

        expectSoftwareAgrees(*renderer, *root, setup);
        EXPECT_EQ(renderer->statistics().frameCopies, c.copiesWithoutGroup);
        auto straight = renderer->capture();
        // A filter that changes nothing keeps the group: the result it replaces.
        blended->filters = {geom::ColorMatrixFilter{}};
        renderer->render(*root, setup);
        EXPECT_EQ(renderer->statistics().frameCopies, 1);
        EXPECT_LE(testsupport::largestChannelDifference(*straight, *renderer->capture()), 2);
    }
}

TEST_F(Gles2RendererTest, LeavesOutFullyTransparentImagesWithoutChangingAPixelOrAHitTest)
{
    auto stage = Stage::create(128, 128);
    stage->addChild(std::make_shared<Bitmap>(gradientImage(128, true)));
    render::FrameSetup setup = FRAME_128;
    renderer->render(*stage, setup);
    auto without = renderer->capture();
    const FrameStatistics before = renderer->statistics();

    // A clear image larger than the frame under an invisible hit area over the left half.
    auto clear = std::make_shared<Bitmap>(image::PixelImage::create(300, 300, true, 0), true);
    clear->x = clear->y = -20;
    stage->addChild(clear);
    auto hitArea = std::make_shared<Sprite>();
    hitArea->graphics.beginFill(0, 0);
    hitArea->graphics.drawRect(0, 0, 64, 128);
    hitArea->graphics.endFill();
    stage->addChild(hitArea);
    renderer->render(*stage, setup);
    EXPECT_EQ(testsupport::largestChannelDifference(*without, *renderer->capture()), 0);
    EXPECT_EQ(renderer->statistics().draws, before.draws);
    EXPECT_EQ(renderer->statistics().shadedPixels, before.shadedPixels);
    EXPECT_EQ(stage->objectUnder(32, 64), hitArea);
    EXPECT_EQ(stage->objectUnder(100, 64), clear);

    // A colour offset that gives the clear pixels alpha shows them after all.
    clear->colorTransform.alphaOffset = 128;
    expectSoftwareAgrees(*renderer, *stage, setup);
    EXPECT_GT(renderer->statistics().shadedPixels, before.shadedPixels);
}

TEST_F(Gles2RendererTest, DrawsALargeMostlyClearImageAsTheTilesThatShow)
{
    // A frame of 256 x 256 pixels: a border 6 pixels wide, clear inside.
    auto picture = gradientImage(256, true)->clone();
    auto framed = image::PixelImage::create(256, 256, true, 0);
    framed->copyPixels(*picture, picture->rect(), {0, 0});
    framed->fillRect({6, 6, 244, 244}, 0);
    for (bool smooth : {false, true}) {
        for (double scale : {0.5, 0.3125}) {
            SCOPED_TRACE(smooth);
            SCOPED_TRACE(scale);
            auto bitmap = std::make_shared<Bitmap>(framed, smooth);
            bitmap->scaleX = bitmap->scaleY = scale;
            bitmap->x = 2;
            bitmap->y = 3;
            expectSoftwareAgrees(*renderer, *bitmap, FRAME_128);
            double whole = 256.0 * 256.0 * scale * scale;
            EXPECT_LT(renderer->statistics().shadedPixels, whole * 0.5);
        }
    }
}

TEST_F(Gles2RendererTest, FillsAnOpaqueRectangleAsAClearAndATranslucentOneWithoutARaster)
{
    auto root = std::make_shared<Sprite>();
    root->graphics.beginFill(0x336699);
    root->graphics.drawRect(0, 0, 128, 128);
    root->graphics.endFill();
    auto veil = std::make_shared<Shape>();
    veil->graphics.beginFill(0xFFCC00, 0.4);
    veil->graphics.drawRect(10, 20, 30, 40);
    veil->alpha = 0.8;
    root->addChild(veil);
    auto solid = square(0x00FF80, 70, 70, 20);
    solid->scrollRect = geom::Rectangle{0, 0, 10, 20}; // clipped to 10 x 20
    root->addChild(solid);
    expectSoftwareAgrees(*renderer, *root, FRAME_128);
    // The background takes the place of the frame's own clear; the small solid square is a clear of its box.
    EXPECT_EQ(renderer->statistics().clearedPixels, 128.0 * 128.0 + 10.0 * 20.0);
    EXPECT_EQ(renderer->statistics().shadedPixels, 30.0 * 40.0);

    // Drawn over an image, the background hides it.
    auto under = std::make_shared<Sprite>();
    under->addChild(std::make_shared<Bitmap>(gradientImage(32, true)));
    under->addChild(root);
    expectSoftwareAgrees(*renderer, *under, FRAME_128);
}

TEST_F(Gles2RendererTest, AGroupCopiesAndLaysOverOnlyWhatItCovers)
{
    auto root = std::make_shared<Sprite>();
    root->addChild(std::make_shared<Bitmap>(gradientImage(128, true)));
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0xC08040, 0, 0, 20));
    group->addChild(square(0x4080C0, 10, 10, 20));
    root->addChild(group);
    struct Case {
        geom::BlendMode mode;
        double x;
        double copied;
    };
    // Alpha mode clears what its layer leaves clear, so it reaches the whole frame; moving
    // it shows that the layer no longer holds what it drew in the frame before.
    const Case cases[] = {{geom::BlendMode::Difference, 10, 30.0 * 30.0},
                          {geom::BlendMode::Alpha, 10, 128.0 * 128.0},
                          {geom::BlendMode::Alpha, 70, 128.0 * 128.0},
                          {geom::BlendMode::Hardlight, 100, 28.0 * 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.x);
        group->blendMode = c.mode;
        group->x = c.x;
        group->y = 40;
        expectSoftwareAgrees(*renderer, *root, FRAME_128);
        EXPECT_EQ(renderer->statistics().frameCopies, 1);
        EXPECT_EQ(renderer->statistics().copiedPixels, c.copied);
    }
    // A group that draws nothing changes nothing and costs no copy.
    group->removeChildren();
    group->blendMode = geom::BlendMode::Difference;
    renderer->render(*root, FRAME_128);
    EXPECT_EQ(renderer->statistics().frameCopies, 0);
}

// A window swaps between buffers that keep whatever was drawn into them two frames before: a
// frame that left any pixel undrawn would show an older picture every other frame. Every frame
// is drawn whole, whatever the buffer held, however its first drawing starts.
TEST_F(Gles2RendererTest, EachFrameIsDrawnWholeWhateverTheBufferHeldBefore)
{
    auto translucent = [] {
        auto veil = std::make_shared<Shape>();
        veil->graphics.beginFill(0xFFCC00, 0.4);
        veil->graphics.drawRect(10, 20, 30, 40);
        return veil;
    };
    auto turnedClip = [] {
        auto turned = std::make_shared<Sprite>();
        turned->addChild(square(0xFFFFFF, -100, -100, 200));
        turned->scrollRect = geom::Rectangle{0, 0, 40, 40};
        turned->rotation = 30;
        turned->x = 64;
        return turned;
    };
    auto group = [] {
        auto screen = std::make_shared<Sprite>();
        screen->addChild(square(0x4080C0, 10, 10, 20));
        screen->blendMode = geom::BlendMode::Screen;
        return screen;
    };
    auto wholeFill = [] {
        auto fill = square(0x336699, 0, 0, 128);
        fill->alpha = 0.5;
        return fill;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<DisplayObject>> children;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"a translucent shape", {translucent()}},
        {"a turned clip first", {turnedClip(), translucent()}},
        {"a blended group first", {group(), translucent()}},
        {"a translucent fill of the whole frame", {wholeFill(), translucent()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<Sprite>();
        for (const auto& child : c.children) root->addChild(child);
        image::PixelImagePtr frames[2];
        const float leftOver[2][3] = {{1, 0, 1}, {0, 1, 0}};
        for (int i = 0; i < 2; ++i) {
            glClearColor(leftOver[i][0], leftOver[i][1], leftOver[i][2], 1);
            glClear(GL_COLOR_BUFFER_BIT);
            renderer->render(*root, {.width = 128, .height = 128, .background = 0xFF202830});
            frames[i] = renderer->capture();
            ASSERT_TRUE(frames[i]);
        }
        int differing = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) differing += frames[0]->getPixel32(x, y) != frames[1]->getPixel32(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

// A frame shown in a window of another shape is drawn at its own size, then laid whole into
// the window's area for it, upright, with bars around it; the screenshot is the frame itself.
TEST_F(Gles2RendererTest, AFrameShownInAWindowOfAnotherShapeFillsItsAreaUprightWithBarsAround)
{
    // A 32 x 48 frame, dark blue, with a red square at its top-left corner and a green one at
    // its bottom-right, shown in the 128 x 128 window from x 21 to 106.
    auto root = std::make_shared<Sprite>();
    root->addChild(square(0xFF0000, 0, 0, 8));
    root->addChild(square(0x00FF00, 24, 40, 8));
    const geom::Rectangle area{21, 0, 85, 128};
    renderer->render(*root, {.width = 32,
                             .height = 48,
                             .background = 0xFF000040,
                             .onWindow = render::WindowArea{.windowWidth = 128, .windowHeight = 128, .area = area, .bars = 0xFF000000}});

    std::vector<uint8_t> window(128 * 128 * 4);
    glReadPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    // GL rows run bottom to top.
    const auto at = [&](int x, int y) {
        const uint8_t* p = &window[size_t((127 - y) * 128 + x) * 4];
        return geom::packArgb(0xFF, p[0], p[1], p[2]);
    };
    EXPECT_EQ(at(10, 64), 0xFF000000u);    // left bar
    EXPECT_EQ(at(117, 64), 0xFF000000u);   // right bar
    EXPECT_EQ(at(64, 64), 0xFF000040u);    // the frame's middle
    EXPECT_EQ(at(25, 4), 0xFFFF0000u);     // its top-left square, at the area's top-left
    EXPECT_EQ(at(101, 123), 0xFF00FF00u);  // its bottom-right square, at the area's bottom-right

    auto frame = renderer->capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 32);
    EXPECT_EQ(frame->height(), 48);
    EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(28, 44), 0xFF00FF00u);
}

} // namespace gles2_renderer_test
