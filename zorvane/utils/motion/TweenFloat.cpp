/*
 * Implements tweens that carry one number, two numbers or none, and exposes them to scripts. A
 * start stores the end points, puts the value at its start and hands curve and length to _tween.
 * Later updates come back through updateValue, which blends the stored end points by progress().
 * The script operations read their arguments by position and return the tween itself, so calls can
 * be chained.
 */
#include "zorvane/utils/motion/TweenFloat.h"

#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::utils::motion {

namespace {

// Written as a blend rather than start + (end - start) * e, so that e = 0 and e = 1 give
// the end points exactly.
double blend(double start, double end, double e) { return start * (1 - e) + e * end; }

} // namespace

TweenFloat& TweenFloat::tween(double start, double end, EasingPtr curve, int32_t durationMs)
{
    startValue = start;
    endValue = end;
    value = start;
    // Must come last: a length of 0 completes inside this call, so the end points have to be in
    // place already, and resetting value afterwards would overwrite the final result.
    _tween(std::move(curve), durationMs);
    return *this;
}

// Progress is not clamped, so an overshooting curve passes the end point: from 10 to 20 with
// progress 1.1 gives 10 * -0.1 + 1.1 * 20 = 21.
void TweenFloat::updateValue() { value = blend(startValue, endValue, progress()); }

TweenFloat2& TweenFloat2::tween(double start1, double end1, double start2, double end2, EasingPtr curve,
                                int32_t durationMs)
{
    startValue1 = start1;
    endValue1 = end1;
    value1 = start1;
    startValue2 = start2;
    endValue2 = end2;
    value2 = start2;
    _tween(std::move(curve), durationMs);
    return *this;
}

void TweenFloat2::updateValue()
{
    // Evaluated once so that both values use the same progress.
    const double e = progress();
    value1 = blend(startValue1, endValue1, e);
    value2 = blend(startValue2, endValue2, e);
}

TweenTimer& TweenTimer::tween(int32_t durationMs)
{
    // updateValue is not overridden here, so the curve is never evaluated; only the clock and the
    // callbacks matter.
    _tween(Easing::linear, durationMs);
    return *this;
}

} // namespace zorvane::utils::motion

namespace zorvane::utils::motion {

namespace {

// Missing script arguments fall back to 0 or a null curve, which _tween replaces with linear. A
// missing length therefore completes the run at once.
double number(const lang::Args& args, std::size_t i) { return i < args.size() ? args[i].asDouble() : 0.0; }
int32_t milliseconds(const lang::Args& args, std::size_t i) { return i < args.size() ? args[i].asInt() : 0; }
EasingPtr curve(const lang::Args& args, std::size_t i) { return i < args.size() ? args[i].as<EasingFunction>() : nullptr; }

template <class T>
lang::Value self(T& tween)
{
    return lang::Value(std::dynamic_pointer_cast<T>(tween.shared_from_this()));
}

} // namespace

void TweenFloat::registerClass()
{
    lang::ClassBuilder<TweenFloat>("com.zorvane.utils.motion.TweenFloat", "com.zorvane.utils.motion.TweenObject")
        .constructor<>()
        ZV_FIELD(TweenFloat, startValue)
        ZV_FIELD(TweenFloat, endValue)
        ZV_FIELD(TweenFloat, value)
        .operation("tween", [](TweenFloat& t, const lang::Args& a) {
            t.tween(number(a, 0), number(a, 1), curve(a, 2), milliseconds(a, 3));
            return self(t);
        });
}

void TweenFloat2::registerClass()
{
    lang::ClassBuilder<TweenFloat2>("com.zorvane.utils.motion.TweenFloat2", "com.zorvane.utils.motion.TweenObject")
        .constructor<>()
        ZV_FIELD(TweenFloat2, startValue1)
        ZV_FIELD(TweenFloat2, endValue1)
        ZV_FIELD(TweenFloat2, value1)
        ZV_FIELD(TweenFloat2, startValue2)
        ZV_FIELD(TweenFloat2, endValue2)
        ZV_FIELD(TweenFloat2, value2)
        .operation("tween", [](TweenFloat2& t, const lang::Args& a) {
            // Both start and end pairs come before the curve, which is argument 4, and the length,
            // argument 5.
            t.tween(number(a, 0), number(a, 1), number(a, 2), number(a, 3), curve(a, 4), milliseconds(a, 5));
            return self(t);
        });
}

void TweenTimer::registerClass()
{
    lang::ClassBuilder<TweenTimer>("com.zorvane.utils.motion.TweenTimer", "com.zorvane.utils.motion.TweenObject")
        .constructor<>()
        .operation("tween", [](TweenTimer& t, const lang::Args& a) {
            // Without an argument the timer completes during this call, so its callback must be
            // set beforehand.
            t.tween(milliseconds(a, 0));
            return self(t);
        });
}

} // namespace zorvane::utils::motion
