#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <memory>

namespace zorvane::models::actor {

// The four tweens of one actor: its top-left corner, angle in degrees, alpha and scale. The
// actor restarts these same objects for every move, turn, fade and growth, so it never has two
// tweens of one property; the actor sets their update callbacks and cancels them before it
// goes, so no callback outlives it.
class ActorTweenProperties : public lang::Object {
public:
    ActorTweenProperties();

    std::shared_ptr<utils::motion::TweenFloat2> xy;
    std::shared_ptr<utils::motion::TweenFloat> angle;
    std::shared_ptr<utils::motion::TweenFloat> alpha;
    std::shared_ptr<utils::motion::TweenFloat2> realScaleXY;

    // Marks all four, running or not.
    void pause();
    void unpause();
    // Stops the running ones where they are, without callbacks.
    void cancel();
    // Cancels them and drops their callbacks: the actor they write into is going.
    void detach();
};

using ActorTweenPropertiesPtr = std::shared_ptr<ActorTweenProperties>;

} // namespace zorvane::models::actor
