#pragma once

#include "platform/app/StageInput.h"
#include "platform/geom/Point.h"

#include <SDL.h>

namespace platform::app::sdl {

// The key code of an SDL key in the numbering of our keyboard events; -1 for a key that has
// no number there.
int keyCodeOf(SDL_Keycode key);

// Window sizes in points and in drawable pixels. On a high-DPI window SDL reports the mouse
// in points, while the stage has the drawable's pixels.
struct WindowScale {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;

    geom::Point pointToPixels(double x, double y) const;
    // Finger positions come as fractions of the window.
    geom::Point fractionToPixels(double x, double y) const;
};

WindowScale windowScale(SDL_Window* window);

// Hands one SDL input event to the stage; false for events that are not input.
bool deliverInput(const SDL_Event& event, const WindowScale& scale, StageInput& input);

} // namespace platform::app::sdl
