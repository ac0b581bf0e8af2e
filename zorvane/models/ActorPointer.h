#pragma once

namespace zorvane::models {

// The pointer as the actors' over tests and the update step's state machine read it: root
// pixels and this logic step's button state and edges.
struct PointerState {
    double x = 0;
    double y = 0;
    bool down = false;
    bool pressed = false;
    bool released = false;
};

PointerState pointerState();
// Writes the pointer where pointerState reads it (tests and headless runs).
void setPointerState(const PointerState& state);

} // namespace zorvane::models
