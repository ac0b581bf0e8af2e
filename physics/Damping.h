#pragma once

namespace physics {

// The engine's damping multiplies a velocity by clamp(1 - dt * damping, 0, 1) each step; the
// library divides it by (1 + dt * damping). For the engine's fixed step this gives the
// library value that yields the same factor. Not finite damping or a factor of 0 become a
// damping so large the velocity is gone after one step; negative damping stays 0 (the library
// refuses it, and the engine's clamp would keep the velocity whole).
float libraryDamping(float engineDamping, float dt);

} // namespace physics
