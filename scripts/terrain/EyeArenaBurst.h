#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/terrain/Burst.h"

namespace scripts::terrain {

// The burst attributes of the eye arena's spike hole and meteor. "Direction" means nothing to
// them; the burst's angle is kept in "Direction 2".
class EyeArenaBurst : public GameActorScript {
public:
    EyeArenaBurst(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _Direction2 = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;

protected:
    BurstSpeeds speeds() { return {_Direction2, _Offset, _MinimumSpeed, _MaximumSpeed}; }
};

template <class T>
void registerEyeArenaBurst(zorvane::lang::ClassBuilder<T>& builder)
{
    builder ZV_FIELD(T, _Direction2) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed) ZV_FIELD(T, _MaximumSpeed);
}

// The big spike hole of the eye arena (actor type 349). `SelfBreak`, shouted by the simpler eye
// boss when the hero touches the hole's spike from above, sprays 6 dust puffs and then 10
// fragments (355) from the hole's centre, both growing to twice their size linearly; the hole
// itself stays as it is. Every `SelfBreak` sprays again.
class ActorEvents_349 : public EyeArenaBurst {
public:
    using EyeArenaBurst::EyeArenaBurst;

    void init() override {}
    void _customEvent_SelfBreak();

    static void registerClass();
};

// The meteor the eye boss drops (actor type 351). Its first contact with anything pulses the
// screen frame through the level controller, gives a light haptic and recycles it; its kill
// handler then bursts it into 6 fragments (319) and 6 dust puffs, and plays 573.
class ActorEvents_351 : public EyeArenaBurst {
public:
    using EyeArenaBurst::EyeArenaBurst;

    void init() override;
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _event_Selfkilled();

    static void registerClass();
};

} // namespace scripts::terrain
