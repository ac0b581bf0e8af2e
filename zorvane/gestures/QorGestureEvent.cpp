/*
 * Turns a gesture event into one line of text, passing the coordinates and any numeric extra
 * through lang::Value so that they share one number format.
 */
#include "zorvane/gestures/QorGestureEvent.h"

#include "zorvane/lang/Value.h"

namespace zorvane::gestures {

namespace {

std::string number(double value) { return lang::Value(value).toString(); }

} // namespace

std::string QorGestureEvent::toString() const
{
    std::string text = type + "(" + std::to_string(touchPointID) + "): local=(" + number(localX) + "," + number(localY) +
                       "), stage=(" + number(stageX) + "," + number(stageY) + "), extra=";
    if (const auto* point = std::get_if<platform::geom::Point>(&extra)) {
        text += "Point(" + number(point->x) + "," + number(point->y) + ")";
    } else if (const auto* value = std::get_if<double>(&extra)) {
        text += number(*value);
    } else {
        // Reached when extra holds std::monostate, the state of an event without a payload.
        text += "null";
    }
    return text;
}

} // namespace zorvane::gestures
