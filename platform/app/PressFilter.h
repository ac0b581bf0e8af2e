#pragma once

#include <cstdint>
#include <set>

namespace platform::app {

// Which presses of the mouse (or of a finger) reach the stage. Two never do: the click that
// brings the window back to the front, which the player makes to reach the window, not the
// game; and a press on the bars around the stage, where a phone has no screen. The release
// of a press that was kept away is kept away too, so the stage never sees half a click.
class PressFilter {
public:
    // How long after the window gains the focus its first press counts as the focusing click.
    // Where the window system passes that click on, it comes with the focus, in the same batch
    // of events; where it keeps the click, the player's next one takes longer than this to make.
    static constexpr uint32_t FOCUS_CLICK_MS = 80;

    void focusGained(uint32_t time);
    void focusLost();

    // `pointer` names the button or the finger; `time` in ms of the event clock.
    bool takePress(int64_t pointer, uint32_t time, bool onStage);
    bool takeRelease(int64_t pointer);
    // Whether the moves of this finger reach the stage: not while its press is kept away. (The
    // mouse's motion reaches the stage whatever became of its buttons' presses.)
    bool movesReachStage(int64_t pointer) const { return !dropped.contains(pointer); }

private:
    bool focused = true;
    bool awaitingFocusClick = false;
    uint32_t focusTime = 0;
    std::set<int64_t> dropped;
};

} // namespace platform::app
