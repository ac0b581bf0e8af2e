#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"

#include <memory>
#include <utility>

// What the flying and falling enemies share: their random pop and their timers.
namespace scripts::enemies {

// When sound effects are on: draws 1, 2 or 3 into `draw` and plays sound 607, 608 or 609 for
// it. With them off nothing is drawn, so the random source is left as it was.
void randomPop(double& draw);

// A task `delay` ms from now bound to the script's actor: it ends when the actor dies, and runs
// `step(script, actor)` only while both are still there.
template <class T, class Step>
void later(T& script, double delay, Step step)
{
    auto a = script.ownActor();
    if (!a) return;
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(script.shared_from_this());
    menu::after(delay, a, [weak, step = std::move(step)] {
        auto me = weak.lock();
        auto owner = me ? me->ownActor() : nullptr;
        if (owner) step(*me, *owner);
    });
}

} // namespace scripts::enemies
