#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"

#include "zorvane/lang/Value.h"

namespace scripts::enemies {

// The baby devil (actor type 472): it drops until it lands, faces the hero's side on its first
// landing with him to its left (and keeps facing left for good), waits 600 ms, then runs at 8
// m/s. Running off a ledge it keeps its speed for 100 ms, stops, and falls again. When its shape
// of group 28 touches the hero it explodes (`ExplodeEvent`); when any other shape of it runs
// sideways into something that is not terrain (group 1) it crashes (`CrashEvent`). Either way it
// stops for good, plays one of three sounds, fades and is recycled a second later. A lasting
// contact runs each event once (a crashed devil still explodes at the hero's touch);
// `ExplodeEvent` said from outside (the jump spring says it to a devil it throws) runs every
// time. Other scripts name it "BabyDevilBehavior".
class Design_329_329_BabyDevilBehavior : public GameActorScript {
public:
    Design_329_329_BabyDevilBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                     const zorvane::lang::Value& engine);

    bool _OnGround = false;
    bool _HitGround = false;
    menu::ActorRef _Player;
    bool _MoveLeft = false;
    bool _Active = true;
    double _RandomNumber = 0;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _customEvent_ExplodeEvent();
    void _customEvent_CrashEvent();

    static void registerClass();

private:
    // The ground state and the animation that follows from it.
    void land(zorvane::models::Actor& a);
    void leaveGround(zorvane::models::Actor& a);
    // The end both events share: `_Active` off, one of sounds 607 to 609, a fade of `fadeSeconds`
    // after `fadeDelay` ms, and the recycle a second after the event.
    void finish(double fadeDelay, double fadeSeconds);

    bool explodedByContact = false;
    bool crashedByContact = false;
};

} // namespace scripts::enemies
