#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane::models {

// How an actor moves and collides.
enum PhysicsMode : int32_t {
    // A rigid body in the physics world: position, angle and contacts come from the body.
    NORMAL_PHYSICS = 0,
    // Moves itself by its speeds and collides through masks.
    SIMPLE_PHYSICS = 1,
    // Moves like the simple mode; no collisions, no behaviours, no created or update events.
    MINIMAL_PHYSICS = 2,
};

// "MINIMAL_PHYSICS" 2, "NORMAL_PHYSICS" 0, "SIMPLE_PHYSICS" 1; anything else 0.
int32_t physicsModeFromString(std::string_view text);
// 2 "MINIMAL_PHYSICS", 1 "SIMPLE_PHYSICS", anything else "NORMAL_PHYSICS".
std::string physicsModeToString(int32_t value);

} // namespace zorvane::models
