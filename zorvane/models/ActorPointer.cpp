/*
 * Reads and writes the pointer through the input layer's own fields when its header is present at
 * compile time, and otherwise through a local copy holding whatever was last set.
 */
#include "zorvane/models/ActorPointer.h"

#if __has_include("zorvane/Input.h")
#include "zorvane/Input.h"
#define ZORVANE_HAS_INPUT 1
#endif

namespace zorvane::models {

#ifdef ZORVANE_HAS_INPUT

PointerState pointerState()
{
    // The values are matched by position, so this order must follow PointerState's fields.
    return {Input::mouseX, Input::mouseY, Input::mouseDown, Input::mousePressed, Input::mouseReleased};
}

void setPointerState(const PointerState& state)
{
    Input::mouseX = state.x;
    Input::mouseY = state.y;
    Input::mouseDown = state.down;
    Input::mousePressed = state.pressed;
    Input::mouseReleased = state.released;
}

#else

namespace {
// Until the input layer exists the pointer lives here.
PointerState current;
} // namespace

PointerState pointerState() { return current; }
void setPointerState(const PointerState& state) { current = state; }

#endif

} // namespace zorvane::models
