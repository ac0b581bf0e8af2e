/*
 * Sorts a direction string into a Way by exact comparison, so "In" with a capital counts as Other;
 * checkDirection builds on wayOf and traces what it rejects.
 */
#include "zorvane/graphics/transitions/ShapeDirection.h"

#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::graphics::transitions {

Way wayOf(const std::string& direction)
{
    if (direction == Transition::IN)
        return Way::In;
    if (direction == Transition::OUT)
        return Way::Out;
    return Way::Other;
}

bool checkDirection(const std::string& direction)
{
    if (wayOf(direction) != Way::Other)
        return true;
    lang::trace("Invalid transition direction: " + direction);
    return false;
}

} // namespace zorvane::graphics::transitions
