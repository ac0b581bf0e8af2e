#include "zorvane/graphics/transitions/Transition.h"

#include "zorvane/graphics/ScriptArguments.h"
#include "zorvane/utils/motion/Easing.h"

namespace zorvane::graphics::transitions {

Transition::Transition(double duration) : duration(duration)
{
    if (duration == 0) {
        active = true;
        complete = true;
    }
}

void Transition::cleanup()
{
    // A retired transition may be handed to another switch, as the leave or as the enter
    // transition. The engine resets only a complete leave transition and never starts a
    // complete enter transition, so it must not stay complete.
    if (!active && duration != 0)
        complete = false;
}

int32_t Transition::durationMs() const { return wholeMilliseconds(duration); }

std::function<void()> Transition::stopWhenDone()
{
    // The tween manager may hold the tween after the engine has let the transition go.
    std::weak_ptr<lang::Object> self = weak_from_this();
    return [self] {
        if (auto alive = std::dynamic_pointer_cast<Transition>(self.lock()))
            alive->stop();
    };
}

void Transition::run(utils::motion::TweenFloat& tween, double from, double to)
{
    tween.doOnComplete(stopWhenDone());
    tween.tween(from, to, utils::motion::Easing::linear, durationMs());
}

void Transition::run(utils::motion::TweenFloat2& tween, double from1, double to1, double from2, double to2)
{
    tween.doOnComplete(stopWhenDone());
    tween.tween(from1, to1, from2, to2, utils::motion::Easing::linear, durationMs());
}

} // namespace zorvane::graphics::transitions
