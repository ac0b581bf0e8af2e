/*
 * Paints one colour strip per slot at a width that a tween moves between two ends. The constructor
 * fixes those ends, start adds the shape and runs the tween, and draw repaints the strips at the
 * current width until cleanup takes the shape off.
 */
#include "zorvane/graphics/transitions/BlindsTransition.h"

#include "zorvane/graphics/transitions/ShapeDirection.h"

namespace zorvane::graphics::transitions {

BlindsTransition::BlindsTransition(const std::string& direction, double duration, int32_t numBlinds, int32_t color)
    : Transition(duration), color(color), numBlinds(shapeCount("blinds", numBlinds))
{
    this->direction = direction;
    if (!checkDirection(direction)) {
        complete = true;
        return;
    }
    // Divides by the member, which shapeCount has kept at 1 or more; the parameter of the same
    // name is still the raw count and may be 0.
    double slot = screen().width / this->numBlinds;
    bool in = wayOf(direction) == Way::In;
    beginBlindWidth = in ? slot : 0;
    endBlindWidth = in ? 0 : slot;
}

void BlindsTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    rect = std::make_shared<platform::display::Shape>();
    // Opening begins under a full cover, so the scene does not show through before the first draw.
    if (wayOf(direction) == Way::In)
        fillScreen(rect->graphics, color, where.width, where.height);
    blindRect = {0, 0, beginBlindWidth, where.height};
    where.add(rect);
    blindWidth = std::make_shared<utils::motion::TweenFloat>();
    run(*blindWidth, beginBlindWidth, endBlindWidth);
}

void BlindsTransition::draw(platform::display::Graphics*)
{
    if (!rect || !blindWidth)
        return;
    TransitionScreen where = screen();
    const double slot = where.width / numBlinds;
    auto& graphics = rect->graphics;
    graphics.clear();
    graphics.beginFill(rgbOf(color), 1);
    blindRect.x = 0;
    blindRect.width = blindWidth->value;
    blindRect.height = where.height;
    // Right-aligns the strip in its slot: with slots of 80 and a width of 30, the strips start at
    // 50, 130, 210 and so on.
    if (wayOf(direction) == Way::In)
        blindRect.x += slot - blindWidth->value;
    for (int32_t i = 0; i < numBlinds; ++i) {
        graphics.drawRect(blindRect.x, 0, blindRect.width, blindRect.height);
        blindRect.x += slot;
    }
    graphics.endFill();
}

void BlindsTransition::cleanup()
{
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
