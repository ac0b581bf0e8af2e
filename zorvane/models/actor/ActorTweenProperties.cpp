/*
 * Handles an actor's four tweens as one set: each operation walks the same array of raw pointers,
 * which own nothing and are used without a null check, so all four members must stay set. Pausing
 * only flips a flag, while cancelling goes through TweenManager for the active ones.
 */
#include "zorvane/models/actor/ActorTweenProperties.h"

#include "zorvane/utils/motion/TweenManager.h"

#include <array>

namespace zorvane::models::actor {

using utils::motion::TweenFloat;
using utils::motion::TweenFloat2;
using utils::motion::TweenObject;

namespace {

std::array<TweenObject*, 4> allOf(ActorTweenProperties& p)
{
    return {p.xy.get(), p.angle.get(), p.alpha.get(), p.realScaleXY.get()};
}

} // namespace

ActorTweenProperties::ActorTweenProperties()
    : xy(std::make_shared<TweenFloat2>()), angle(std::make_shared<TweenFloat>()),
      alpha(std::make_shared<TweenFloat>()), realScaleXY(std::make_shared<TweenFloat2>())
{
}

void ActorTweenProperties::pause()
{
    for (TweenObject* tween : allOf(*this)) {
        tween->paused = true;
    }
}

void ActorTweenProperties::unpause()
{
    for (TweenObject* tween : allOf(*this)) {
        tween->paused = false;
    }
}

void ActorTweenProperties::cancel()
{
    for (TweenObject* tween : allOf(*this)) {
        if (tween->active) utils::motion::TweenManager::cancel(*tween);
    }
}

void ActorTweenProperties::detach()
{
    // Running tweens are stopped first; the loop then clears the callbacks of idle tweens too.
    cancel();
    for (TweenObject* tween : allOf(*this)) {
        tween->onUpdate = nullptr;
        tween->onComplete = nullptr;
    }
}

} // namespace zorvane::models::actor
