/*
 * Checks the drawing context by reading back the commands it records into a Graphics object, so no
 * screen is needed. Shapes, images and text pass through the same asset scale, origin and camera
 * shift before they are recorded. Rendered text is also kept in a static cache whose entries age
 * with each visitStringCache call. Scale, camera and cache outlive a test, so the fixture restores
 * them.
 */
#include "support/scene/SampleScene.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/G.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace g_test {

namespace {

using platform::display::Graphics;
using zorvane::Engine;
using zorvane::graphics::G;

class DrawingContext : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::SCALE = 2;
        Engine::cameraX = Engine::cameraY = 0;
        g = std::make_unique<G>();
        g->graphics = &graphics;
    }
    void TearDown() override
    {
        Engine::SCALE = 1;
        Engine::cameraX = 0;
        // A cached text image lasts five visits after its last drawing, so five visits empty the
        // static cache for the next test.
        for (size_t i = 0; i < 5; ++i) G::visitStringCache();
    }
    // Returns copies of the recorded commands of one type in the order of drawing, leaving out the
    // others, so a test can index the shapes it drew without counting style commands.
    template <class Command>
    std::vector<Command> commandsOf() const
    {
        std::vector<Command> found;
        for (const auto& command : graphics.commands())
            if (auto* c = std::get_if<Command>(&command)) found.push_back(*c);
        return found;
    }

    Graphics graphics;
    std::unique_ptr<G> g;
};

TEST_F(DrawingContext, ScalesPositionsAndSizesAndBracketsEveryShapeWithItsLineStyle)
{
    g->strokeSize = 1;
    g->drawRect(10, 20, 30, 40);
    g->drawRoundRect(0, 0, 50, 50, 10);
    g->drawCircle(5, 5, 3);
    g->fillPixel(3, 3);
    // Two plain rectangles are expected, one from drawRect and one from fillPixel; the round
    // rectangle and the circle have command types of their own.
    auto rects = commandsOf<Graphics::Rect>();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 20);
    EXPECT_EQ(rects[0].height, 80);
    EXPECT_EQ(rects[1].x, 6) << "a stage pixel is an asset-scale square";
    EXPECT_EQ(rects[1].width, 2);
    EXPECT_EQ(commandsOf<Graphics::RoundRect>().at(0).ellipseWidth, 10) << "corners are not scaled";
    EXPECT_EQ(commandsOf<Graphics::Circle>().at(0).radius, 6);
    auto styles = commandsOf<Graphics::SetLineStyle>();
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles.front().style->thickness, 2);
    EXPECT_FALSE(styles.back().style) << "a listener drawing by itself starts with no line";
    EXPECT_EQ(G::toARGB(0x00FF00, 255), int32_t(0xFF00FF00));
    // The alpha byte is added to the colour, not combined by OR: 0xFF000000 + 0x01000000 wraps to
    // 0 in 32 bits.
    EXPECT_EQ(G::toARGB(0x01000000, 255), 0);
}

TEST_F(DrawingContext, FollowsAnActorAgainstTheCameraAndRestoresTheOriginAfterEveryShape)
{
    Engine::cameraX = 100;
    g->drawActor = true; // an actor that is gone counts as not on the HUD
    g->x = 50;
    g->fillRect(0, 0, 1, 1);
    // 0 x 2 + 50 - 100 = -50. The camera shift is applied to the origin for the drawing and must
    // be undone after it, or the next shape would be shifted twice.
    EXPECT_EQ(commandsOf<Graphics::Rect>().at(0).x, -50);
    EXPECT_EQ(g->x, 50);
    g->beginFillPolygon();
    g->addPointToPolygon(1, 1);
    g->endDrawingPolygon();
    EXPECT_EQ(g->x, 50) << "a polygon of one point gives the camera shift back";
    g->beginDrawPolygon();
    g->addPointToPolygon(0, 0);
    g->addPointToPolygon(10, 0);
    g->endDrawingPolygon();
    EXPECT_EQ(g->x, 50);
    // The second point lies at 10 x 2 - 50 = -30, so a last line ending at -50 has returned to the
    // first point.
    EXPECT_EQ(commandsOf<Graphics::LineTo>().back().x, -50) << "closed through the first point";
}

TEST_F(DrawingContext, SkipsShapesWithNumbersThatAreNotFiniteAndSaysSoOnce)
{
    zorvane::lang::TraceCapture traces;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    g->fillRect(nan, 0, 1, 1);
    // A second bad shape of another kind must not add a second trace line.
    g->drawLine(0, 0, std::numeric_limits<double>::infinity(), 0);
    g->fillRect(1, 1, 1, 1);
    EXPECT_EQ(commandsOf<Graphics::Rect>().size(), 1u);
    EXPECT_EQ(traces.lines().size(), 1u);
}

TEST_F(DrawingContext, ImagesFadeWithTheContextsAlpha)
{
    auto image = platform::image::PixelImage::create(4, 4, true, 0xFFFF0000);
    g->alpha = 0.5;
    g->drawImage(image, 1, 1);
    auto fills = commandsOf<Graphics::BeginFill>();
    ASSERT_EQ(fills.size(), 1u);
    const auto& fill = std::get<Graphics::BitmapFill>(fills[0].fill);
    // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F; the red itself is not darkened.
    EXPECT_EQ(fill.image->getPixel32(0, 0), 0x7FFF0000u) << "opacity 127 of 255";
    EXPECT_EQ(fill.matrix.tx, 2);
    // A null image is skipped without a fill, so the count stays at one.
    g->drawImage(nullptr, 0, 0);
    EXPECT_EQ(commandsOf<Graphics::BeginFill>().size(), 1u);
}

TEST_F(DrawingContext, TextIsRenderedOnceAndItsImageExpiresFiveFramesAfterItsLastDrawing)
{
    auto font = std::make_shared<zorvane::models::Font>(3, -1, "Sample", false);
    font->font = testsupport::makeSampleFont();
    font->fontScale = 1;
    g->setFont(font);
    g->drawString("AB", 0, 0);
    g->drawString("AB", 10, 0);
    const std::string key = g->getCacheKey("AB", *font, 1);
    EXPECT_EQ(key, "AB:3:1:2:1");
    ASSERT_EQ(G::drawnStringCache.size(), 1u);
    auto image = G::drawnStringCache.at(key)->img;
    // Two glyphs of 7 pixels and one letter space of 1 make 15.
    EXPECT_EQ(image->width(), 15);
    EXPECT_EQ(commandsOf<Graphics::Rect>().size(), 2u);
    g->drawString("", 0, 0);
    EXPECT_EQ(G::drawnStringCache.size(), 1u);
    for (int frame = 1; frame <= 4; ++frame) G::visitStringCache();
    // The second drawing reused the image, and four visits have brought its lifetime from 5 down
    // to 1.
    EXPECT_EQ(G::drawnStringCache.at(key)->lifetime, 1);
    G::visitStringCache();
    // The map and the list of keys must shrink together. Expiry also disposes the image, so the
    // pointer held here is no longer readable.
    EXPECT_TRUE(G::drawnStringCache.empty());
    EXPECT_TRUE(G::drawnStringCacheKeys.empty());
    EXPECT_FALSE(image->readable());
}

TEST_F(DrawingContext, AFontWithoutGlyphsOrADisposedOneDrawsNothing)
{
    auto unloaded = std::make_shared<zorvane::models::Font>(4, -1, "Missing", false);
    g->setFont(unloaded);
    zorvane::lang::TraceCapture traces;
    g->drawString("AB", 0, 0);
    g->drawString("AB", 0, 0);
    // Two attempts with the same font lacking glyphs give one trace line.
    EXPECT_EQ(traces.lines().size(), 1u);
    unloaded->font = testsupport::makeSampleFont();
    // A disposed glyph set is still a non-null pointer, so this covers a different path from the
    // missing one above: width 0 and nothing drawn.
    unloaded->font->dispose();
    EXPECT_EQ(unloaded->getTextWidth("AB"), 0);
    g->drawString("AB", 0, 0);
    EXPECT_TRUE(graphics.isEmpty());
    EXPECT_TRUE(G::drawnStringCache.empty());
}

} // namespace

} // namespace g_test
