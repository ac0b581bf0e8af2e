/*
 * Converts between the names of the physics modes and their numbers; matching is exact and
 * case-sensitive, and anything unknown becomes the normal mode in either direction.
 */
#include "zorvane/models/PhysicsMode.h"

namespace zorvane::models {

int32_t physicsModeFromString(std::string_view text)
{
    if (text == "MINIMAL_PHYSICS") return MINIMAL_PHYSICS;
    if (text == "NORMAL_PHYSICS") return NORMAL_PHYSICS;
    if (text == "SIMPLE_PHYSICS") return SIMPLE_PHYSICS;
    return NORMAL_PHYSICS;
}

std::string physicsModeToString(int32_t value)
{
    if (value == MINIMAL_PHYSICS) return "MINIMAL_PHYSICS";
    if (value == SIMPLE_PHYSICS) return "SIMPLE_PHYSICS";
    return "NORMAL_PHYSICS";
}

} // namespace zorvane::models
