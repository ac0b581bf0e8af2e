/*
 * Tweens a centred window between nothing and the full screen. The constructor turns the direction
 * into begin and end sizes, start puts the shape on the transition layer and runs the size tween,
 * and draw rebuilds cover and window from the tween's present values. The tween's completion marks
 * the transition complete; cleanup lets picture and shape go.
 */
#include "zorvane/graphics/transitions/RectangleTransition.h"

#include "zorvane/graphics/transitions/ShapeDirection.h"

namespace zorvane::graphics::transitions {

RectangleTransition::RectangleTransition(const std::string& direction, double duration, int32_t color)
    : Transition(duration), color(color)
{
    this->direction = direction;
    if (!checkDirection(direction)) {
        complete = true;
        return;
    }
    TransitionScreen where = screen();
    int32_t w = int32_t(where.width), h = int32_t(where.height);
    bool in = wayOf(direction) == Way::In;
    beginWidth = in ? 0 : w;
    endWidth = in ? w : 0;
    beginHeight = in ? 0 : h;
    endHeight = in ? h : 0;
}

void RectangleTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    rect = std::make_shared<platform::display::Shape>();
    rectangleImg = where.newImage();
    // IN begins with a closed window, so the plain cover goes up at once instead of waiting for
    // the first draw.
    if (wayOf(direction) == Way::In)
        fillScreen(rect->graphics, color, where.width, where.height);
    where.add(rect);
    size = std::make_shared<utils::motion::TweenFloat2>();
    run(*size, beginWidth, endWidth, beginHeight, endHeight);
}

void RectangleTransition::draw(platform::display::Graphics*)
{
    if (!rect || !rectangleImg || !size)
        return;
    TransitionScreen where = screen();
    auto& graphics = rect->graphics;
    where.coverWithScene(graphics, color, *rectangleImg);
    double w = size->value1, h = size->value2;
    graphics.beginBitmapFill(rectangleImg);
    // Half the leftover space goes on each side: a 160-wide window on a 640-wide screen starts at
    // x = 240.
    graphics.drawRect((where.width - w) * 0.5, (where.height - h) * 0.5, w, h);
    graphics.endFill();
}

void RectangleTransition::cleanup()
{
    rectangleImg.reset();
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
