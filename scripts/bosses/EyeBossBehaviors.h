#pragma once

#include "scripts/bosses/EyeBoss.h"

namespace scripts::bosses {

// The eye of the eye boss scene, which addresses it as "Boss02_EyeBehavior": four hits win,
// three avalanche kinds, big spikes and spike holes that kill.
class Design_239_239_Boss02EyeBehavior : public EyeBoss {
public:
    Design_239_239_Boss02EyeBehavior(int, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value&)
        : EyeBoss(actor, false)
    {
    }
    static void registerClass();
};

// The simpler eye ("Boss02EyeSimpleBehavior"): three hits win, only meteor avalanches, and a
// big spike landed on from above breaks instead of killing.
class Design_361_361 : public EyeBoss {
public:
    Design_361_361(int, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value&) : EyeBoss(actor, true) {}
    static void registerClass();
};

} // namespace scripts::bosses
