/*
 * Scatters circles over a jittered grid and draws them all with one shared, tweened radius. start
 * stores the screen size, lays out the centres once and runs the tween; draw then repaints the
 * same centres at the current radius, filled with the scene or with the colour depending on the
 * direction. cleanup drops the scene image and takes the shape off.
 */
#include "zorvane/graphics/transitions/BubblesTransition.h"

#include "zorvane/graphics/transitions/ShapeDirection.h"
#include "zorvane/utils/Random.h"

#include <algorithm>
#include <cmath>

namespace zorvane::graphics::transitions {

BubblesTransition::BubblesTransition(const std::string& direction, double duration, int32_t numBubbles, int32_t color)
    : Transition(duration), color(color), numBubbles(shapeCount("bubbles", numBubbles))
{
    this->direction = direction;
}

double BubblesTransition::nextRandom()
{
    return random ? random() : utils::Random::next();
}

void BubblesTransition::layOut()
{
    bubblePositions.clear();
    beginRadius = endRadius = 0;
    // A screen without area keeps no bubbles and both radii at 0, and the divisions by the height
    // below are never reached.
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    double aspect = double(screenWidth) / screenHeight;
    // At least one row and one column: a wide screen or a small count would give none, and
    // the cell size divides by the rows.
    int32_t rows = std::max(1, int32_t(std::sqrt(numBubbles / aspect)));
    // On a 1280 x 720 screen with 50 bubbles, rows is int(sqrt(28.1)) = 5 and columns is int(8.89)
    // = 8, so 40 bubbles are made in cells of 144.
    int32_t columns = std::max(1, int32_t(aspect * rows));
    double cell = double(screenHeight) / rows;
    // Negative when the columns fall short of the width: in that example 8 * 144 - 1280 = -128, so
    // x starts at 64 and the grid is centred.
    int32_t xOverflow = int32_t(cell * columns - screenWidth);
    int32_t yOverflow = int32_t(cell * rows - screenHeight);
    double y = -yOverflow * 0.5;
    for (int32_t row = 0; row < rows; ++row) {
        double x = -xOverflow * 0.5;
        for (int32_t column = 0; column < columns; ++column) {
            double u1 = nextRandom();
            double u2 = nextRandom();
            // With a number below 1 the offset is a whole number from 0 up to the cell size, 0 to
            // 144 for a cell of 144.
            bubblePositions.push_back({x + std::floor((cell + 1) * u1), y + std::floor((cell + 1) * u2)});
            x += cell;
        }
        y += cell;
    }
    // Wherever a centre lies in its cell, this radius reaches the cell's far corner, so the
    // full-grown bubbles leave no gap within the grid; a cell of 144 gives 204.
    endRadius = std::ceil(std::hypot(cell, cell));
}

void BubblesTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    rect = std::make_shared<platform::display::Shape>();
    screenWidth = int32_t(where.width);
    screenHeight = int32_t(where.height);
    if (wayOf(direction) == Way::In)
        fillScreen(rect->graphics, color, screenWidth, screenHeight);
    drawBitmap = where.newImage();
    // Needs the screen size stored above, and must come before run, which reads the endRadius it
    // sets.
    layOut();
    radius = std::make_shared<utils::motion::TweenFloat>();
    where.add(rect);
    run(*radius, beginRadius, endRadius);
}

void BubblesTransition::draw(platform::display::Graphics*)
{
    if (!rect || !radius)
        return;
    auto& graphics = rect->graphics;
    switch (wayOf(direction)) {
    case Way::In: {
        // Without a scene image the full cover painted in start is left untouched.
        if (!drawBitmap)
            return;
        screen().coverWithScene(graphics, color, *drawBitmap);
        for (const auto& bubble : bubblePositions) {
            graphics.beginBitmapFill(drawBitmap);
            graphics.drawCircle(bubble.x, bubble.y, radius->value);
            graphics.endFill();
        }
        break;
    }
    case Way::Out:
        graphics.clear();
        for (const auto& bubble : bubblePositions) {
            graphics.beginFill(rgbOf(color), 1);
            graphics.drawCircle(bubble.x, bubble.y, radius->value);
            graphics.endFill();
        }
        break;
    case Way::Other:
        graphics.clear();
        break;
    }
}

void BubblesTransition::cleanup()
{
    drawBitmap.reset();
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
