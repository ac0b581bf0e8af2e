/*
 * Fades a single filled shape: start paints it once and runs the tween, and update only copies the
 * tweened value to its alpha, so nothing is repainted per frame.
 */
#include "zorvane/graphics/transitions/FadeTransition.h"

namespace zorvane::graphics::transitions {

FadeTransition::FadeTransition(double duration, int32_t color, double fromAlpha, double toAlpha)
    : Transition(duration), color(color), fromAlpha(fromAlpha), toAlpha(toAlpha)
{
    // The same for both subclasses; which way the fade goes comes from the two alphas alone.
    direction = IN;
}

void FadeTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    rect = std::make_shared<platform::display::Shape>();
    // Set before the shape is added, so it is never shown at another alpha before the first
    // update.
    rect->alpha = fromAlpha;
    // 4 pixels beyond the right and bottom edges, so no seam shows at a fractional scale.
    fillScreen(rect->graphics, color, where.width + 4, where.height + 4);
    where.add(rect);
    rectAlpha = std::make_shared<utils::motion::TweenFloat>();
    run(*rectAlpha, fromAlpha, toAlpha);
}

void FadeTransition::update(double)
{
    if (rect && rectAlpha)
        rect->alpha = rectAlpha->value;
}

void FadeTransition::cleanup()
{
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
