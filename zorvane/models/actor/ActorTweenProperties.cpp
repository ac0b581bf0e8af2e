#include "zorvane/models/actor/ActorTweenProperties.h"

#include "zorvane/utils/motion/TweenManager.h"

namespace zorvane::models::actor {

using utils::motion::TweenFloat;
using utils::motion::TweenFloat2;
using utils::motion::TweenObject;

ActorTweenProperties::ActorTweenProperties()
    : xy(std::make_shared<TweenFloat2>()), angle(std::make_shared<TweenFloat>()),
      alpha(std::make_shared<TweenFloat>()), realScaleXY(std::make_shared<TweenFloat2>())
{
}

void ActorTweenProperties::pause()
{
    for (TweenObject* tween : {static_cast<TweenObject*>(xy.get()), static_cast<TweenObject*>(angle.get()),
                               static_cast<TweenObject*>(alpha.get()), static_cast<TweenObject*>(realScaleXY.get())}) {
        tween->paused = true;
    }
}

void ActorTweenProperties::unpause()
{
    for (TweenObject* tween : {static_cast<TweenObject*>(xy.get()), static_cast<TweenObject*>(angle.get()),
                               static_cast<TweenObject*>(alpha.get()), static_cast<TweenObject*>(realScaleXY.get())}) {
        tween->paused = false;
    }
}

void ActorTweenProperties::cancel()
{
    for (TweenObject* tween : {static_cast<TweenObject*>(xy.get()), static_cast<TweenObject*>(angle.get()),
                               static_cast<TweenObject*>(alpha.get()), static_cast<TweenObject*>(realScaleXY.get())}) {
        if (tween->active) utils::motion::TweenManager::cancel(*tween);
    }
}

} // namespace zorvane::models::actor
