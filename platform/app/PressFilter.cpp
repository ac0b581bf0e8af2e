#include "platform/app/PressFilter.h"

namespace platform::app {

void PressFilter::focusGained(uint32_t time)
{
    // Only a window that was in the background is brought back by a click: the focus a new
    // window is given as it opens comes with no click of the player's.
    awaitingFocusClick = !focused;
    focused = true;
    focusTime = time;
}

void PressFilter::focusLost()
{
    focused = false;
    awaitingFocusClick = false;
}

bool PressFilter::takePress(int64_t pointer, uint32_t time, bool onStage)
{
    // A press that reaches a window without the focus is the one that is giving it the focus,
    // whichever of the two events the window system sends first.
    // Taken as the focusing click, it gives the window the focus even where the window system
    // says nothing, so that the next press is the game's.
    bool focusing = !focused || (awaitingFocusClick && time - focusTime < FOCUS_CLICK_MS);
    focused = true;
    awaitingFocusClick = false;
    if (focusing || !onStage) {
        dropped.insert(pointer);
        return false;
    }
    dropped.erase(pointer);
    return true;
}

bool PressFilter::takeRelease(int64_t pointer) { return dropped.erase(pointer) == 0; }

} // namespace platform::app
