#pragma once

#include "platform/app/Application.h"
#include "platform/geom/Rectangle.h"

namespace app {

// How the desktop window sits on the display: large enough to show the emulated screen, never
// so large that its frame runs off the display's usable area (the part panels and docks leave).

using platform::app::FrameExtents;

struct WindowSize {
    int width = 0; // points
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the window system's frame is taken to be until the window is shown and the system says:
// a title bar and borders as large as the common desktops draw, so that a window placed with
// it lies wholly on the display.
inline constexpr FrameExtents ASSUMED_FRAME{.left = 4, .top = 40, .right = 4, .bottom = 4};

// `wanted`, or the largest size of its shape below it whose frame fits in `usable`. An empty
// usable area (no display known) limits nothing. Never below 1 x 1.
WindowSize shrinkToFit(WindowSize wanted, const platform::geom::Rectangle& usable, const FrameExtents& frame);

// The smallest window that shows a stage of `stage`'s shape at least `smallestStage` large in
// both directions (the size at which the game's smallest text still reads).
WindowSize smallestWindow(WindowSize stage, WindowSize smallestStage);

// shrinkToFit, then each side grown to `smallest` where it came out below it.
WindowSize fitWindow(WindowSize wanted, const platform::geom::Rectangle& usable, const FrameExtents& frame,
                     WindowSize smallest);

// Where the window's own top-left corner goes so that its frame is centred in `usable`, kept
// inside it at the top and the left when the frame is larger.
struct WindowSpot {
    int x = 0;
    int y = 0;
};
WindowSpot centreIn(WindowSize size, const platform::geom::Rectangle& usable, const FrameExtents& frame);

} // namespace app
