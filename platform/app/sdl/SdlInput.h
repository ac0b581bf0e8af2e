#pragma once

#include "platform/app/PressFilter.h"
#include "platform/app/StageInput.h"
#include "platform/app/StageView.h"
#include "platform/geom/Point.h"

#include <SDL.h>

namespace platform::app::sdl {

// The key code of an SDL key in the numbering of our keyboard events; -1 for a key that has
// no number there.
int keyCodeOf(SDL_Keycode key);

// Window sizes in points and in drawable pixels, and where the drawable shows the stage. On a
// high-DPI window SDL reports the mouse in points, while the drawable has more pixels; the
// stage keeps its own size and is shown scaled in the drawable.
struct WindowScale {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    StageView view;

    geom::Point pointToPixels(double x, double y) const;
    geom::Point pointToStage(double x, double y) const;
    // Finger positions come as fractions of the window.
    geom::Point fractionToStage(double x, double y) const;
    bool pointShowsStage(double x, double y) const;
    bool fractionShowsStage(double x, double y) const;
};

// The window's sizes, showing a stage of stageWidth x stageHeight device pixels.
WindowScale windowScale(SDL_Window* window, int stageWidth, int stageHeight);

// Hands one SDL input event to the stage, in stage pixels, unless `presses` keeps it away;
// false for events that are not input.
bool deliverInput(const SDL_Event& event, const WindowScale& scale, StageInput& input, PressFilter& presses);

} // namespace platform::app::sdl
