#pragma once

#include "zorvane/lang/Object.h"

namespace zorvane::utils::motion {

// Maps a tween's elapsed fraction t to its progress: 0 at the start, 1 at the end, and
// whatever the curve's shape gives on the way (overshooting curves leave [0, 1]).
// Curves hold no state: one shared instance serves every tween at once.
class EasingFunction : public lang::Object {
public:
    // Makes the class reachable from scripts by its full name.
    static void registerClass();
    // Pure and allocation-free; any t is accepted. The bare base curve answers 0.
    virtual double apply(double t) const;
};

} // namespace zorvane::utils::motion
