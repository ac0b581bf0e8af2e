#pragma once

#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane::utils::motion {

// Advances every running tween once per logic step, before anything else in the step.
// The lists keep a running tween alive until its run ends, even if its owner lets go.
// Main thread only; callbacks run synchronously inside update, finish or a start.
class TweenManager {
public:
    // The running tweens, each once. Removal moves the last entry into the freed slot.
    static std::vector<TweenPtr> activeObjects;
    // The tweens that completed in the current step; emptied at the start of the next.
    static std::vector<TweenPtr> finishedObjects;

    // One step: every tween listed when the walk begins, from the last to the first, by
    // whole milliseconds.
    static void update(int32_t elapsedMs);
    // Appends without any check; only a start of a tween that is not active calls it.
    static void markActive(TweenPtr tween);
    // Stops a listed run at once, without callbacks; an unlisted tween is left alone.
    static void cancel(TweenObject& tween);
    // Completes a listed run at once, with its callbacks; an unlisted tween is left alone.
    static void finish(TweenObject& tween);
    // A new timer, already running.
    static std::shared_ptr<TweenTimer> timer(int32_t durationMs);
    // Empties both lists (game restart).
    static void resetStatics();
};

} // namespace zorvane::utils::motion
