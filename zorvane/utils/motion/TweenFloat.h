#pragma once

#include "zorvane/utils/motion/TweenObject.h"

namespace zorvane::utils::motion {

// One number from a start to an end value; owners read `value`.
class TweenFloat : public TweenObject {
public:
    static void registerClass();
    double startValue = 0;
    double endValue = 0;
    double value = 0;

    TweenFloat& tween(double start, double end, EasingPtr curve, int32_t durationMs);
    void updateValue() override;
};

// Two numbers on one clock and one curve (an x and a y, a scale x and a scale y).
class TweenFloat2 : public TweenObject {
public:
    static void registerClass();
    double startValue1 = 0;
    double endValue1 = 0;
    double value1 = 0;
    double startValue2 = 0;
    double endValue2 = 0;
    double value2 = 0;

    TweenFloat2& tween(double start1, double end1, double start2, double end2, EasingPtr curve, int32_t durationMs);
    void updateValue() override;
};

// A delay: a linear run used only for its completion callback.
class TweenTimer : public TweenObject {
public:
    static void registerClass();
    TweenTimer& tween(int32_t durationMs);
};

} // namespace zorvane::utils::motion
