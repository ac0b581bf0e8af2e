#pragma once

#include "zorvane/utils/motion/EasingFunction.h"

namespace zorvane::utils::motion {

// The 45 curves. Each is a stateless class with one shared instance under Easing.
// Several of them deliberately differ from the commonly published curves (guards at the
// ends, the back curves' coefficients, the circ fences): the formulas in EasingCurves.cpp
// are the ones the game's motion was tuned against, so keep them as they are.
#define ZORVANE_EASING_CURVE(Name)                                                                                     \
    class Name final : public EasingFunction {                                                                         \
    public:                                                                                                            \
        double apply(double t) const override;                                                                         \
    };

ZORVANE_EASING_CURVE(Linear)
ZORVANE_EASING_CURVE(SineIn)
ZORVANE_EASING_CURVE(SineOut)
ZORVANE_EASING_CURVE(SineInOut)
ZORVANE_EASING_CURVE(SineOutIn)
ZORVANE_EASING_CURVE(QuadIn)
ZORVANE_EASING_CURVE(QuadOut)
ZORVANE_EASING_CURVE(QuadInOut)
ZORVANE_EASING_CURVE(QuadOutIn)
ZORVANE_EASING_CURVE(CubicIn)
ZORVANE_EASING_CURVE(CubicOut)
ZORVANE_EASING_CURVE(CubicInOut)
ZORVANE_EASING_CURVE(CubicOutIn)
ZORVANE_EASING_CURVE(QuartIn)
ZORVANE_EASING_CURVE(QuartOut)
ZORVANE_EASING_CURVE(QuartInOut)
ZORVANE_EASING_CURVE(QuartOutIn)
ZORVANE_EASING_CURVE(QuintIn)
ZORVANE_EASING_CURVE(QuintOut)
ZORVANE_EASING_CURVE(QuintInOut)
ZORVANE_EASING_CURVE(QuintOutIn)
ZORVANE_EASING_CURVE(ExpoIn)
ZORVANE_EASING_CURVE(ExpoOut)
ZORVANE_EASING_CURVE(ExpoInOut)
ZORVANE_EASING_CURVE(ExpoOutIn)
ZORVANE_EASING_CURVE(CircIn)
ZORVANE_EASING_CURVE(CircOut)
ZORVANE_EASING_CURVE(CircInOut)
ZORVANE_EASING_CURVE(CircOutIn)
ZORVANE_EASING_CURVE(BounceIn)
ZORVANE_EASING_CURVE(BounceOut)
ZORVANE_EASING_CURVE(BounceInOut)
ZORVANE_EASING_CURVE(BounceOutIn)
ZORVANE_EASING_CURVE(BackIn)
ZORVANE_EASING_CURVE(BackOut)
ZORVANE_EASING_CURVE(BackInOut)
ZORVANE_EASING_CURVE(BackOutIn)
ZORVANE_EASING_CURVE(ElasticIn)
ZORVANE_EASING_CURVE(ElasticOut)
ZORVANE_EASING_CURVE(ElasticInOut)
ZORVANE_EASING_CURVE(ElasticOutIn)
ZORVANE_EASING_CURVE(WarpOut)
ZORVANE_EASING_CURVE(WarpIn)
ZORVANE_EASING_CURVE(WarpInOut)
ZORVANE_EASING_CURVE(WarpOutIn)

#undef ZORVANE_EASING_CURVE

} // namespace zorvane::utils::motion
