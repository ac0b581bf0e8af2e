#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/utils/motion/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zorvane::utils::motion {

// One run of a tween: a whole number of milliseconds along an easing curve. Owners keep
// their tween objects and restart them in place as often as they like; TweenManager lists
// the running ones and advances them once per logic step. Create tweens with make_shared:
// starting a run lists the tween through shared_from_this().
class TweenObject : public lang::Object {
public:
    // Makes the class reachable from scripts by its full name.
    static void registerClass();
    using Callback = std::function<void()>;

    EasingPtr easing;          // the curve of the current run; null before the first start
    int32_t time = 0;          // ms elapsed in the current run, 0 to duration
    int32_t duration = 0;      // ms; at least 1 once a run was started with a length of 0 or more
    bool active = false;       // a run is in progress and the tween is listed by TweenManager
    bool paused = false;       // set and cleared by the owner; while set, updates do nothing
    bool updated = false;      // set by every effective update, cleared by the manager's next step
    bool finished = false;     // the last run reached its duration
    Callback onUpdate;         // after every effective update
    Callback onComplete;       // once per run, after the onUpdate of the completing update

    // Starts or restarts a run (null easing: linear). A length of 0 completes at once,
    // callbacks included, before this returns. A negative length completes at the next update.
    TweenObject& _tween(EasingPtr curve, int32_t durationMs);
    // Advances the run; only TweenManager calls this. True when this update completed the
    // run (decided before the callbacks, which may restart it).
    bool update(int32_t elapsedMs);
    // Recomputes the value(s) from the elapsed fraction; the base has no value.
    virtual void updateValue() {}

    TweenObject& doOnUpdate(Callback callback);
    TweenObject& doOnComplete(Callback callback);

protected:
    // The curve's progress at the current time (time / duration as doubles).
    double progress() const;
};

using TweenPtr = std::shared_ptr<TweenObject>;

} // namespace zorvane::utils::motion
