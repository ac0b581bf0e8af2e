#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

namespace scripts::enemies {

// The kamikaze hole (actor type 390). Told `CreateKamikaze`, it shows "ComingOut" and 700 ms
// later "Empty" with a new kamikaze (actor type 392) centred on it, grown from a quarter of its
// size, with sound 604 when it is on screen (nothing comes once the level is finished). In
// automatic mode it releases its first kamikaze `_TimeToStart` seconds after its start (when on
// screen), then one every `_CreationInterval` seconds while it is on screen and the level goes
// on; the first period that finds `_Active` false ends them for good. Other scripts name it
// "KamikazeHoleBehavior": the kamikaze wing boss says `CreateKamikaze` and switches `_Active` off.
class Design_267_267_KamikazeHoleBehavior : public GameActorScript {
public:
    Design_267_267_KamikazeHoleBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                        const zorvane::lang::Value& engine);

    double _CreationInterval = 6; // seconds
    double _TimeToStart = 1;      // seconds
    bool _AutoMode = true;
    bool _Active = true;

    void init() override;
    void _customEvent_CreateKamikaze();

    static void registerClass();

private:
    void startPeriod();
    void period(zorvane::behavior::TimedTask& task);
};

} // namespace scripts::enemies
