/*
 * Converts between an actor's scale factors, percentages and pixel sizes, and shifts its
 * coordinates to match the scale. scaledCoord chooses a coordinate and passes it to offset, which
 * holds the correction formula. Sizes come from the actor's getWidth and getHeight, multiplied by
 * the factors here.
 */
#include "zorvane/behavior/ScaleUtils.h"

#include <cmath>

namespace zorvane::behavior {

namespace {

// The size cut down to an even number of pixels (fmod keeps the sign of the size).
double evenPart(double size) { return size - std::fmod(size, 2.0); }

} // namespace

double ScaleUtils::getScale(const std::string& axis, const ScriptActor& actor)
{
    return (axis == "h" ? actor.realScaleY : actor.realScaleX) * 100.0;
}

void ScaleUtils::scale(const std::string& axis, double percent, ScriptActor& actor)
{
    // Two exclusion tests instead of a branch per axis, so a text other than "width" or "height"
    // sets both factors.
    if (axis != "width") actor.realScaleY = percent / 100.0;
    if (axis != "height") actor.realScaleX = percent / 100.0;
}

void ScaleUtils::setScale(const std::string& axis, double size, ScriptActor& actor)
{
    // The factor is the target over the actor's own dimension: a size of 48 for a height of 32
    // gives 1.5.
    if (axis != "width") actor.realScaleY = size / actor.getHeight();
    if (axis != "height") actor.realScaleX = size / actor.getWidth();
}

double ScaleUtils::scaledSize(const std::string& axis, const ScriptActor& actor)
{
    if (axis == "halfheight") return actor.getHeight() * actor.realScaleY * 0.5;
    if (axis == "halfwidth") return actor.getWidth() * actor.realScaleX * 0.5;
    if (axis == "height") return actor.getHeight() * actor.realScaleY;
    return actor.getWidth() * actor.realScaleX;
}

double ScaleUtils::scaledCoord(const std::string& axis, const ScriptActor& actor)
{
    if (axis == "xs") return offset(actor.getScreenX(), "xr", actor);
    if (axis == "y") return offset(actor.getY(true), "yr", actor);
    if (axis == "ys") return offset(actor.getScreenY(), "yr", actor);
    return offset(actor.getX(true), "xr", actor);
}

double ScaleUtils::offset(double value, const std::string& axis, const ScriptActor& actor)
{
    // With value 100, width 33 and scale 1.5, the even part is 32, the shift is 32 * 0.5 / 2 = 8,
    // and the result is 92. At scale 1 the value is unchanged.
    const double horizontal = value - evenPart(actor.getWidth()) * (actor.realScaleX - 1.0) / 2.0;
    const double vertical = value - evenPart(actor.getHeight()) * (actor.realScaleY - 1.0) / 2.0;
    if (axis == "xr") return horizontal;
    if (axis == "yr") return vertical;
    if (axis == "ya") return -vertical;
    return -horizontal;
}

// An exact comparison, so a mirrored actor with factor -1 counts as scaled.
bool ScaleUtils::isScaled(const ScriptActor& actor) { return actor.realScaleX != 1.0 || actor.realScaleY != 1.0; }

} // namespace zorvane::behavior
