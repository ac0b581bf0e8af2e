/*
 * Runs the clock and the callbacks shared by the tween types. _tween resets the run state and gets
 * the tween listed by TweenManager, whose steps call update. That advances time, lets the subclass
 * recompute its value, fires the callbacks and reports completion so the manager can retire the
 * tween.
 */
#include "zorvane/utils/motion/TweenObject.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <algorithm>
#include <cassert>

namespace zorvane::utils::motion {

namespace {

// Runs a copy: the callback may replace itself (doOnComplete from inside onComplete).
void runCallback(const TweenObject::Callback& callback)
{
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (!callback) return;
    TweenObject::Callback running = callback;
    running();
}

lang::Value self(TweenObject& tween)
{
    return lang::Value(std::dynamic_pointer_cast<TweenObject>(tween.shared_from_this()));
}

// A script's callback: null clears it.
TweenObject::Callback callback(const lang::Args& args)
{
    const lang::FunctionPtr function = args.empty() ? nullptr : args[0].function();
    if (!function) return nullptr;
    // The lambda keeps its own copy of the function pointer for as long as the callback is stored.
    return [function] { function->call(); };
}

} // namespace

TweenObject& TweenObject::_tween(EasingPtr curve, int32_t durationMs)
{
    easing = curve ? std::move(curve) : Easing::linear;
    duration = durationMs;
    // A tween restarted while running keeps its single list entry.
    if (!active) TweenManager::markActive(std::dynamic_pointer_cast<TweenObject>(shared_from_this()));
    time = 0;
    active = true;
    paused = false;
    updated = false;
    finished = false;
    if (durationMs == 0) {
        // A duration of 1 avoids 0 / 0 in progress(): finish advances time from 0 to 1, so the
        // curve is evaluated at exactly 1. The state above must be reset first, since finish runs
        // update on it.
        duration = 1;
        TweenManager::finish(*this);
    }
    return *this;
}

bool TweenObject::update(int32_t elapsedMs)
{
    if (paused) return false;
    // 64-bit sum: a huge step must not wrap past the duration.
    time = static_cast<int32_t>(std::min<int64_t>(int64_t{time} + elapsedMs, duration));
    // At time 990 of 1000, a step of 16 is clamped to 1000, so the last value is computed at
    // fraction 1. A duration of -5 clamps time to -5, which also gives 1.
    updateValue();
    updated = true;
    // Decide completion before any callback runs: a callback may restart this tween.
    if (time == duration) {
        active = false;
        finished = true;
        runCallback(onUpdate);
        runCallback(onComplete);
        // A literal true, because a restart inside a callback has already cleared the finished
        // flag.
        return true;
    }
    runCallback(onUpdate);
    return false;
}

TweenObject& TweenObject::doOnUpdate(Callback callback)
{
    // Callbacks stay set across restarts, as _tween does not touch them.
    onUpdate = std::move(callback);
    return *this;
}

TweenObject& TweenObject::doOnComplete(Callback callback)
{
    onComplete = std::move(callback);
    return *this;
}

double TweenObject::progress() const
{
    assert(easing);
    // Integer division would give 0 until the very end of the run.
    return easing->apply(static_cast<double>(time) / static_cast<double>(duration));
}

void TweenObject::registerClass()
{
    lang::ClassBuilder<TweenObject>("com.zorvane.utils.motion.TweenObject")
        .property<lang::Value>("easing", [](TweenObject& t) { return lang::Value(t.easing); })
        ZV_FIELD(TweenObject, time)
        ZV_FIELD(TweenObject, duration)
        ZV_FIELD(TweenObject, active)
        ZV_FIELD(TweenObject, paused)
        ZV_FIELD(TweenObject, updated)
        ZV_FIELD(TweenObject, finished)
        .operation("doOnUpdate",
                   [](TweenObject& t, const lang::Args& a) {
                       t.doOnUpdate(callback(a));
                       return self(t);
                   })
        .operation("doOnComplete", [](TweenObject& t, const lang::Args& a) {
            t.doOnComplete(callback(a));
            return self(t);
        });
}

} // namespace zorvane::utils::motion
