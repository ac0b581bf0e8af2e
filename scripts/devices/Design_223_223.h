#pragma once

#include "scripts/devices/HeroHole.h"

namespace scripts {

// The push hole: a tap while the hero overlaps its region (and is ready for a hole) drops him
// in: he is told `PushHoleEvent`, hidden and held at the hole every step. The next tap lets
// him out at its release and he runs on. A tap while he is elsewhere only clicks. At every
// press, and when it lets him out, the hole turns to face the way he runs. Its state lies in
// its two animation names ("Empty"/"Empty_Pressed" or "In"/"In_Pressed") and
// `_PlayerInsideHole`. A hole that dies while it holds him lets him out where he is. Other
// scripts name it "PushHoleBehavior".
class Design_223_223 : public HeroHole {
public:
    Design_223_223(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _HoverAnimation;
    bool _BigPushRegion = false;

    void init() override;
    void _event_Killed();

    static void registerClass();

protected:
    void update() override;
    void onPress() override;
    void onRelease() override;

private:
    double margin() const { return _BigPushRegion ? 12 : 0; }
};

} // namespace scripts
