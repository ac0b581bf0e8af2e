/*
 * Checks the transitions that cover the screen with drawn shapes: a rectangle, blinds, a circle
 * and bubbles. A transition is started, stepped 10 ms at a time and then asked to draw, and the
 * test reads either the finished frame or the shapes in the drawing. A different screen size has
 * to be set before the transition is made, because the circle already works out its end radius at
 * construction.
 */
#include "support/graphics/TransitionStage.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <variant>

namespace shape_transitions_test {

using namespace zorvane::graphics::transitions;
using platform::display::Graphics;
using ShapeTransitions = testsupport::TransitionStage;

namespace {

// The rectangles a drawing holds, in order.
std::vector<Graphics::Rect> rectanglesOf(const Graphics& graphics)
{
    std::vector<Graphics::Rect> found;
    for (const auto& command : graphics.commands())
        if (auto* rect = std::get_if<Graphics::Rect>(&command))
            found.push_back(*rect);
    return found;
}

} // namespace

TEST_F(ShapeTransitions, ARectangleOutHalfwayLeavesACentredWindowOfHalfTheScreen)
{
    // The top byte of the colour is 0, yet the cover comes out as opaque 0xFF00FF00: alpha is not
    // taken from it.
    auto rectangle = make<RectangleTransition>(Transition::OUT, 0.1, 0x0000FF00);
    rectangle->start();
    step(*rectangle, 5);
    rectangle->draw(nullptr);
    auto screen = frame();
    // The window is 16 x 24 at (8, 12), the rest is green.
    EXPECT_EQ(screen->getPixel32(8, 12), 0xFFFF0000u);
    // The last pixel inside is (8 + 16 - 1, 12 + 24 - 1); the two reads that follow lie one column
    // outside the window.
    EXPECT_EQ(screen->getPixel32(23, 35), 0xFFFF0000u);
    EXPECT_EQ(screen->getPixel32(7, 12), 0xFF00FF00u);
    EXPECT_EQ(screen->getPixel32(24, 35), 0xFF00FF00u);
}

TEST_F(ShapeTransitions, RectanglesAndBlindsRefuseADirectionOtherThanInOrOut)
{
    zorvane::lang::TraceCapture traces;
    auto rectangle = make<RectangleTransition>(Transition::THROUGH, 0.1);
    auto blinds = make<BlindsTransition>("sideways", 0.1);
    // A refused direction leaves the transition complete from the start, so nothing has to wait
    // for one that cannot play.
    EXPECT_TRUE(rectangle->isComplete());
    EXPECT_TRUE(blinds->isComplete());
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{"Invalid transition direction: through", "Invalid transition direction: sideways"}));
}

TEST_F(ShapeTransitions, OpeningBlindsShrinkTowardsTheRightEdgeOfTheirSlots)
{
    useScreen(320, 480);
    auto blinds = make<BlindsTransition>(Transition::IN, 0.04);
    blinds->start();
    step(*blinds); // a quarter of the time
    blinds->draw(nullptr);
    auto strips = rectanglesOf(blinds->rect->graphics);
    ASSERT_EQ(strips.size(), 10u);
    for (size_t i = 0; i < strips.size(); ++i) {
        // Ten slots of 320 / 10 = 32. With a quarter of the time gone a strip is 32 x 0.75 = 24
        // wide and starts 8 into its slot, so its right edge stays put.
        EXPECT_DOUBLE_EQ(strips[i].x, 8 + 32.0 * double(i));
        EXPECT_DOUBLE_EQ(strips[i].width, 24);
        EXPECT_DOUBLE_EQ(strips[i].height, 480);
    }
}

TEST_F(ShapeTransitions, BlindAndBubbleCountsOutsideTheirRangeAreBroughtIntoIt)
{
    zorvane::lang::TraceCapture traces;
    EXPECT_EQ(make<BlindsTransition>(Transition::IN, 0.1, 0)->numBlinds, 1);
    EXPECT_EQ(make<BlindsTransition>(Transition::IN, 0.1, 2000000000)->numBlinds, MAX_SHAPES);
    auto bubbles = make<BubblesTransition>(Transition::OUT, 0.1, -5);
    EXPECT_EQ(bubbles->numBubbles, 1);
    EXPECT_EQ(traces.lines().size(), 3u);
    bubbles->start();
    EXPECT_EQ(bubbles->bubblePositions.size(), 1u);
    // Even a single bubble needs a radius to grow to, or it would cover nothing.
    EXPECT_GT(bubbles->endRadius, 0);
}

TEST_F(ShapeTransitions, ACircleInStartsCoveredAndEndsWithACircleOverTheWholeScreen)
{
    useScreen(320, 480);
    auto circle = make<CircleTransition>(Transition::IN, 0.1);
    // Half the diagonal is the root of 160 x 160 + 240 x 240, or 288.4, rounded up so that the
    // circle reaches the corners.
    EXPECT_EQ(circle->endRadius, 289);
    circle->start();
    // Covered before the first drawing pass.
    EXPECT_EQ(frame()->getPixel32(160, 240), 0xFF000000u);
    step(*circle, 10);
    circle->draw(nullptr);
    auto screen = frame();
    for (auto [x, y] : {std::pair{0, 0}, {319, 479}, {160, 240}})
        EXPECT_EQ(screen->getPixel32(x, y), 0xFFFF0000u);
}

TEST_F(ShapeTransitions, BubblesLayACentredGridOfRandomCentresAndGrowToTheCellDiagonal)
{
    useScreen(320, 480);
    auto bubbles = make<BubblesTransition>(Transition::OUT, 0.1);
    std::vector<double> draws = {0.0, 0.99};
    size_t next = 0;
    // A centre takes two draws, across and then down, so the alternating list gives each one 0 and
    // 0.99.
    bubbles->random = [&] { return draws[next++ % draws.size()]; };
    bubbles->start();
    ASSERT_EQ(bubbles->bubblePositions.size(), 40u); // 8 rows of 5
    // Cells are 60 x 60: five take 300 of the 320, leaving 10 on either side, and eight fill the
    // 480. Their diagonal is 84.9, taken as 85.
    EXPECT_EQ(bubbles->endRadius, 85);
    // u1 = 0 moves nothing across; u2 = 0.99 moves floor(61 x 0.99) = 60 down.
    EXPECT_EQ(bubbles->bubblePositions[0], (platform::geom::Point{10, 60}));
    // Second row, second column: x = 10 + 60 + 0 and y = 60 + 60.
    EXPECT_EQ(bubbles->bubblePositions[6], (platform::geom::Point{70, 120}));
    step(*bubbles, 10);
    bubbles->draw(nullptr);
    EXPECT_EQ(frame()->getPixel32(319, 479), 0xFF000000u);
}

} // namespace shape_transitions_test
