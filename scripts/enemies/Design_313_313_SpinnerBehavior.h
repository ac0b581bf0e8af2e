#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/enemies/EnemySupport.h"

#include "zorvane/lang/Value.h"

#include <memory>

namespace scripts::enemies {

// The spinner: it never moves. Every 4000 ms while it is alive and on screen (and once at its
// start when it is on screen then) it winds up ("Anticipation"), spins 1000 ms later and throws a
// shard (type 450) left 500 ms after that and one right 800 ms later, bulging at each throw, and
// rests ("Idle") 1920 ms after it started spinning. A hero touching its side dies; one coming
// down on its top smashes it, and it bursts.
class Design_313_313_SpinnerBehavior : public GameActorScript, public EnemyBurstAttributes {
public:
    Design_313_313_SpinnerBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                   const zorvane::lang::Value& engine);

    void init() override;
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    void _event_SelfKilled();
    void _customEvent_SpinningEvent();

    static void registerClass();

private:
    bool awake() const;
    void spin();
    void throwShard(bool left);
};

} // namespace scripts::enemies
