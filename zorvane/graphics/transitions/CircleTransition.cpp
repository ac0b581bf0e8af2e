/*
 * Plays a colour cover with a round window onto the scene. The constructor picks the radius at
 * each end from the direction, start runs a tween between them, and draw lays the cover and then a
 * circle filled with the scene image on top. cleanup releases the image and takes the shape off.
 */
#include "zorvane/graphics/transitions/CircleTransition.h"

#include "zorvane/graphics/transitions/ShapeDirection.h"

#include <cmath>

namespace zorvane::graphics::transitions {

CircleTransition::CircleTransition(const std::string& direction, double duration, int32_t color)
    : Transition(duration), color(color)
{
    this->direction = direction;
    TransitionScreen where = screen();
    // From the centre to a corner: the circle that covers the screen.
    int32_t covering = int32_t(std::ceil(std::hypot(where.centreX, where.centreY)));
    switch (wayOf(direction)) {
    case Way::In:
        // beginRadius stays 0. With the centre at 400, 300 the distance to a corner, and so the
        // end radius, is 500.
        endRadius = covering;
        break;
    case Way::Out:
        beginRadius = covering;
        break;
    // Both radii stay 0, so the window never opens.
    case Way::Other:
        break;
    }
}

void CircleTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    s = std::make_shared<platform::display::Shape>();
    circleImg = where.newImage();
    radius = std::make_shared<utils::motion::TweenFloat>();
    // Closing needs no cover here, as its circle starts out as large as the screen.
    if (wayOf(direction) == Way::In)
        fillScreen(s->graphics, color, where.width, where.height);
    where.add(s);
    run(*radius, beginRadius, endRadius);
}

void CircleTransition::draw(platform::display::Graphics*)
{
    if (!s || !circleImg || !radius)
        return;
    TransitionScreen where = screen();
    auto& graphics = s->graphics;
    where.coverWithScene(graphics, color, *circleImg);
    graphics.beginBitmapFill(circleImg);
    graphics.drawCircle(where.centreX, where.centreY, radius->value);
    graphics.endFill();
}

void CircleTransition::cleanup()
{
    circleImg.reset();
    takeOff(s);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
