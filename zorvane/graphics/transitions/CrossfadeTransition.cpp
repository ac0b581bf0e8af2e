/*
 * Fades out a still picture taken once in start: the tween runs from 1 to 0, update copies its
 * value to the shape's alpha, and cleanup lets go of picture and shape.
 */
#include "zorvane/graphics/transitions/CrossfadeTransition.h"

namespace zorvane::graphics::transitions {

CrossfadeTransition::CrossfadeTransition(platform::display::DisplayObjectPtr oldImg, double duration)
    : Transition(duration), oldImg(std::move(oldImg))
{
}

void CrossfadeTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    bitmap = where.newImage();
    rect = std::make_shared<platform::display::Shape>();
    if (bitmap) {
        // If the object is already gone, nothing is drawn into the new image and the fade still
        // runs. The picture is taken before rect is added, so rect cannot appear in it.
        if (auto source = oldImg.lock())
            drawInto(*bitmap, *source);
        rect->graphics.beginBitmapFill(bitmap);
        rect->graphics.drawRect(0, 0, where.width, where.height);
        rect->graphics.endFill();
    }
    where.add(rect);
    rectAlpha = std::make_shared<utils::motion::TweenFloat>();
    run(*rectAlpha, 1, 0);
}

void CrossfadeTransition::update(double)
{
    if (rect && rectAlpha)
        rect->alpha = rectAlpha->value;
}

void CrossfadeTransition::cleanup()
{
    bitmap.reset();
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
