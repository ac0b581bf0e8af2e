#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace scripts::enemies {

// The pieces an enemy breaks into.
inline constexpr int32_t ENEMY_FRAGMENT_TYPE = 141;

// The burst attributes of the enemies whose "Direction" is a facing: the angle of the piece
// being made lives in "Direction 2".
struct EnemyBurstAttributes {
    double _Direction2 = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;

    terrain::BurstSpeeds speeds() { return {_Direction2, _Offset, _MinimumSpeed, _MaximumSpeed}; }
    static void name(std::unordered_map<std::string, std::string>& nameMap);
};

template <class T>
void registerEnemyBurstAttributes(zorvane::lang::ClassBuilder<T>& builder)
{
    builder ZV_FIELD(T, _Direction2) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed) ZV_FIELD(T, _MaximumSpeed);
}

// The shake every enemy of this family gives: intensity 0.01 for 0.1 s.
void enemyShake();

// The death of the evil twin and the spinner: the shake, the break sound (560) when sound
// effects are on, 12 fragments (141) from the actor's centre, then 6 dust puffs that draw no
// angle of their own: all of them leave from one point along the last fragment's angle.
void enemyDeath(const zorvane::models::Actor& actor, const terrain::BurstSpeeds& speeds);

// A task `ms` from now bound to the script's own actor: it ends when the actor dies, and runs
// `step(script)` or `step(script, actor)` only while both are still there.
template <class T, class Step>
void laterOn(T& script, double ms, Step step)
{
    auto a = script.ownActor();
    if (!a) return;
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(script.shared_from_this());
    menu::after(ms, a, [weak, step = std::move(step)] {
        auto me = weak.lock();
        auto owner = me ? me->ownActor() : nullptr;
        if (!owner) return;
        if constexpr (std::is_invocable_v<const Step&, T&, zorvane::models::Actor&>) step(*me, *owner);
        else step(*me);
    });
}

// The same, every `ms` from now on while the actor lives.
void every(double ms, const zorvane::behavior::ScriptActorPtr& actor, std::function<void()> step);

// A speed from the game data (metres per second) the physics world can take: one that is no
// finite number or beyond 1000 is traced as seen by `who` and taken as 0.
double checkedSpeed(double speed, const std::string& who);

// When sound effects are on: draws 1, 2 or 3 into `draw` and plays sound 607, 608 or 609 for
// it. With them off nothing is drawn, so the random source is left as it was.
void randomPop(double& draw);

} // namespace scripts::enemies
