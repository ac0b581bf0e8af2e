#include "zorvane/utils/motion/TweenFloat.h"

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
    _tween(std::move(curve), durationMs);
    return *this;
}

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
    const double e = progress();
    value1 = blend(startValue1, endValue1, e);
    value2 = blend(startValue2, endValue2, e);
}

TweenTimer& TweenTimer::tween(int32_t durationMs)
{
    _tween(Easing::linear, durationMs);
    return *this;
}

} // namespace zorvane::utils::motion
