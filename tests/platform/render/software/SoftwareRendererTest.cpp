/*
 * Renders small scenes with the software renderer and checks the captured frame, either against a
 * stored picture or at single pixels whose colour can be worked out by hand. The usual path is to
 * build a tree of display objects, render it, capture the frame and read pixels on both sides of
 * an edge. One renderer is kept over several frames where state between frames matters. The last
 * test lays one Cairo surface on another directly.
 */
#include "platform/render/software/SoftwareRenderer.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/gles2/GlDrawable.h"
#include "platform/render/software/ImageDrawing.h"
#include "support/platform/FixedScene.h"
#include "zorvane/lang/Trace.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace software_renderer_test {

using namespace platform;
using namespace platform::display;
using platform::render::software::SoftwareRenderer;

namespace {

// The rectangle is drawn at the shape's own origin and moved by x and y, so its place goes through
// the object's transform.
std::shared_ptr<Shape> square(uint32_t rgb, double alpha, double x, double y, double size)
{
    auto shape = std::make_shared<Shape>();
    shape->graphics.beginFill(rgb, alpha);
    shape->graphics.drawRect(0, 0, size, size);
    shape->x = x;
    shape->y = y;
    return shape;
}

// Uses a new renderer for each call, so nothing carries over from an earlier frame. Position,
// blend mode, filters and scroll rectangle set on the root itself count too. Pixels are
// 0xAARRGGBB.
image::PixelImagePtr draw(const DisplayObject& root, uint32_t background = 0xFF000000)
{
    SoftwareRenderer renderer;
    renderer.render(root, {.width = 8, .height = 8, .background = background});
    return renderer.capture();
}

} // namespace

TEST(SoftwareRenderer, MatchesTheGoldenFrameOfTheFixedScene)
{
    SoftwareRenderer renderer;
    renderer.render(*testsupport::makeFixedScene(), testsupport::fixedSceneFrame());
    auto frame = renderer.capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(testsupport::compareWithGolden(*frame, "software_scene.png", 2), "");
}

TEST(SoftwareRenderer, MultipliesAlphaDownTheTree)
{
    auto outer = std::make_shared<Sprite>();
    outer->alpha = 0.5;
    outer->addChild(square(0xFFFFFF, 1.0, 0, 0, 4));
    auto frame = draw(*outer);
    // The square is opaque, so the half comes from its parent alone: 255 * 0.5 = 127.5 over black.
    // The tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(int(frame->getPixel32(1, 1) & 0xFF), 128, 1);
    EXPECT_EQ(frame->getPixel32(6, 6), 0xFF000000u);
}

TEST(SoftwareRenderer, BlendsAWholeContainerByItsMode)
{
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0x808080, 1.0, 0, 0, 4));
    group->addChild(square(0xFFFFFF, 1.0, 2, 0, 4)); // inside the group: plain over
    group->blendMode = geom::BlendMode::Multiply;
    auto frame = draw(*group, 0xFF80FF40);
    // Multiply works per channel as a * b / 255: 0x80 * 0x80 gives 0x40, 0xFF * 0x80 gives 0x80
    // and 0x40 * 0x80 gives 0x20.
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF408020u);
    // Both squares cover x = 3. Were each child multiplied on its own, the grey one would have
    // darkened this pixel to 0xFF408020.
    EXPECT_EQ(frame->getPixel32(3, 0), 0xFF80FF40u); // white multiplies to the backdrop
    EXPECT_EQ(frame->getPixel32(7, 0), 0xFF80FF40u);
}

TEST(SoftwareRenderer, ClipsToTheScrollRectangleAndShiftsByIt)
{
    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(square(0xFF0000, 1.0, 0, 0, 8));
    // Content from (2, 2) to (4, 4) is shown with its corner at the sprite's position (1, 0), so
    // it fills columns 1 to 3 and rows 0 to 2. The red square reaches further, so the black at (4,
    // 0) and (1, 3) comes from the clip.
    clipped->scrollRect = geom::Rectangle{2, 2, 3, 3};
    clipped->x = 1;
    auto frame = draw(*clipped);
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(3, 2), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(4, 0), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(1, 3), 0xFF000000u);
}

TEST(SoftwareRenderer, FiltersAContainerAsAWhole)
{
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0xFF8040, 1.0, 0, 0, 4));
    geom::ColorMatrixFilter keepBlue;
    // Four rows of five, one row each for red, green, blue and alpha, with an offset as the fifth
    // entry. Only blue and alpha keep their value, so 0xFF8040 becomes 0x000040.
    keepBlue.matrix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    group->filters.push_back(keepBlue);
    auto frame = draw(*group, 0xFF102030);
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF000040u);
    EXPECT_EQ(frame->getPixel32(5, 5), 0xFF102030u);
}

TEST(SoftwareRenderer, SeesChangesToASharedImageAtTheNextFrame)
{
    auto picture = image::PixelImage::create(2, 2, false, 0xFF112233);
    auto bitmap = std::make_shared<Bitmap>(picture);
    SoftwareRenderer renderer;
    renderer.render(*bitmap, {.width = 4, .height = 4});
    EXPECT_EQ(renderer.capture()->getPixel32(1, 1), 0xFF112233u);
    // Written straight to the image with no call on the bitmap, so a renderer that kept its first
    // copy would still show 0xFF112233.
    picture->setPixel32(1, 1, 0xFF445566);
    renderer.render(*bitmap, {.width = 4, .height = 4});
    EXPECT_EQ(renderer.capture()->getPixel32(1, 1), 0xFF445566u);
    picture->dispose();
    renderer.render(*bitmap, {.width = 4, .height = 4});
    EXPECT_EQ(renderer.capture()->getPixel32(1, 1), 0xFF000000u);
}

TEST(SoftwareRenderer, SavesItsLastFrameAsAPng)
{
    SoftwareRenderer renderer;
    std::string path = ZORVANE_BINARY_DIR "/frame_capture.png";
    {
        // Nothing has been rendered yet, so the capture has to refuse and give its reason in the
        // trace.
        zorvane::lang::TraceCapture capture;
        EXPECT_FALSE(render::captureToPng(renderer, path));
        EXPECT_TRUE(capture.contains("No frame"));
    }
    auto dot = square(0x00FF00, 1.0, 1, 1, 1);
    renderer.render(*dot, {.width = 3, .height = 2, .background = 0xFF000080});
    ASSERT_TRUE(render::captureToPng(renderer, path));
    auto saved = image::loadImageFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 3);
    EXPECT_EQ(saved->getPixel32(0, 0), 0xFF000080u);
    EXPECT_EQ(saved->getPixel32(1, 1), 0xFF00FF00u);
}

TEST(SoftwareRenderer, SnapsUnscaledBitmapsToWholePixels)
{
    auto bitmap = std::make_shared<Bitmap>(image::PixelImage::create(1, 1, true, 0xFFFFFFFF));
    bitmap->x = 1.4;
    // 1.4 rounds to column 1. Without snapping, the white pixel would be spread over columns 1 and
    // 2, about 60 to 40, and both checks would fail.
    auto frame = draw(*bitmap);
    EXPECT_EQ(frame->getPixel32(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(frame->getPixel32(2, 0), 0xFF000000u);
}

TEST(SoftwareRenderer, LeavesOutObjectsThatDrawWithGlAndSaysSoOnceForTheScreen)
{
    // Draws only where there is GL.
    class GreenPass : public render::gles2::GlDrawable {
        void renderGl(render::gles2::Gles2Renderer&, const geom::Matrix&) override {}
    };
    auto root = std::make_shared<Sprite>();
    root->addChild(square(0xFF0000, 1.0, 0, 0, 8));
    root->addChild(std::make_shared<GreenPass>());
    zorvane::lang::TraceCapture traces;
    auto into = image::PixelImage::create(8, 8);
    render::software::drawToImage(*into, *root);
    EXPECT_TRUE(traces.lines().empty());
    SoftwareRenderer renderer;
    for (int frame = 0; frame < 2; ++frame) {
        renderer.render(*root, {.width = 8, .height = 8});
        EXPECT_EQ(renderer.capture()->getPixel32(4, 4), 0xFFFF0000u);
    }
    // The capture began before drawToImage, so this one line is the total for the image and both
    // frames.
    EXPECT_EQ(traces.lines().size(), 1u);
    EXPECT_TRUE(traces.contains("need the GL renderer"));
}

// An object scaled to nothing (a shape growing from zero size, a tween's first step), or whose
// scale is not a number, shows nothing, and everything drawn after it in the frame still shows:
// a red square, and a grey square multiplied over it as a group.
TEST(SoftwareRenderer, DrawsTheRestOfTheFrameAfterAnObjectScaledToNothing)
{
    struct Case {
        const char* name;
        double scaleX, scaleY;
        bool clipped; // its drawing clipped by its own scroll rectangle
    };
    // Cairo rejects a matrix without an inverse and leaves the context in an error state, in which
    // later drawing does nothing. A scale of zero or NaN gives such a matrix. NaN needs its own
    // row because a comparison with zero does not catch it.
    const Case cases[] = {
        {"zero width", 0.0, 1.0, false},
        {"zero size", 0.0, 0.0, false},
        {"not a number", std::nan(""), 1.0, false},
        {"zero height, clipped", 1.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<Sprite>();
        auto flat = std::make_shared<Sprite>();
        flat->addChild(std::make_shared<Bitmap>(image::PixelImage::create(8, 8, true, 0xFFFFFFFF)));
        flat->scaleX = c.scaleX;
        flat->scaleY = c.scaleY;
        if (c.clipped)
            flat->scrollRect = geom::Rectangle{0, 0, 8, 8};
        root->addChild(flat);
        root->addChild(square(0xFF0000, 1.0, 0, 0, 4));
        auto group = std::make_shared<Sprite>();
        group->addChild(square(0x808080, 1.0, 0, 0, 2));
        group->blendMode = geom::BlendMode::Multiply;
        root->addChild(group);
        auto frame = draw(*root, 0xFF0000FF);
        // Red 0xFF under the grey group gives 0x80 at (1, 1). (3, 3) lies on the red square but
        // outside the 2-pixel group, and (6, 6) is bare background.
        EXPECT_EQ(frame->getPixel32(1, 1), 0xFF800000u);
        EXPECT_EQ(frame->getPixel32(3, 3), 0xFFFF0000u);
        EXPECT_EQ(frame->getPixel32(6, 6), 0xFF0000FFu);
    }
}

// A frame of no pixels (a window shrunk to nothing) is drawn one pixel in size, groups included.
TEST(SoftwareRenderer, DrawsAGroupIntoAFrameOfNoPixels)
{
    auto group = std::make_shared<Sprite>();
    group->addChild(square(0x808080, 1.0, 0, 0, 4));
    group->blendMode = geom::BlendMode::Multiply;
    SoftwareRenderer renderer;
    renderer.render(*group, {.width = 0, .height = 0, .background = 0xFF80FF40});
    auto frame = renderer.capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 1);
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFF408020u);
}

// A layer and a target of different sizes, or one that could not be made: only the area both
// cover changes, and nothing outside either is read or written.
TEST(SoftwareRendererComposite, LaysOnlyTheAreaBothSurfacesCover)
{
    using render::software::CairoSurface;
    auto filled = [](int width, int height, uint32_t argb) {
        return render::software::surfaceFromImage(*image::PixelImage::create(width, height, true, argb));
    };
    auto pixel = [](cairo_surface_t* surface, int x, int y) {
        return render::software::imageFromSurface(surface)->getPixel32(x, y);
    };
    // Either surface may be the larger. (1, 1) is the last pixel both cover in either order, and
    // (3, 3) exists only in the 4-pixel target.
    for (auto [layerSide, targetSide] : {std::pair{2, 4}, std::pair{4, 2}}) {
        SCOPED_TRACE(std::to_string(layerSide) + " px onto " + std::to_string(targetSide) + " px");
        CairoSurface layer = filled(layerSide, layerSide, 0xFFFF0000);
        CairoSurface target = filled(targetSide, targetSide, 0xFF0000FF);
        render::software::compositeLayer(layer.get(), target.get(), geom::BlendMode::Normal, {});
        EXPECT_EQ(pixel(target.get(), 1, 1), 0xFFFF0000u);
        if (targetSide > layerSide) {
            EXPECT_EQ(pixel(target.get(), 3, 3), 0xFF0000FFu);
        }
    }
    // Cairo answers a negative size with a surface in an error state, not with null. It serves
    // below first as the layer and then as the target, and the good surface must stay blue through
    // both calls.
    CairoSurface failed(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1));
    CairoSurface target = filled(2, 2, 0xFF0000FF);
    render::software::compositeLayer(failed.get(), target.get(), geom::BlendMode::Alpha, {});
    render::software::compositeLayer(target.get(), failed.get(), geom::BlendMode::Normal, {});
    EXPECT_EQ(pixel(target.get(), 0, 0), 0xFF0000FFu);
}

} // namespace software_renderer_test
