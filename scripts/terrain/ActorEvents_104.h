#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"
#include "scripts/terrain/Burst.h"

#include <string>

namespace scripts::terrain {

// The event script of the breakable push block (actor type 104), a toggle block of the
// breakable group. `BreakSelf` (shouted by the block's own toggle 100 ms after a tap, by the
// hero who smashes it, or by a falling spike) plays the bubble's pushed-in flash, switches the
// toggle ("PushformBehavior") off for good, shows "Empty", takes away the two tiles under its
// top-left corner and bursts it with the break sound. The block stays in the scene. Every
// `BreakSelf` breaks it again: a second one bursts it a second time over already empty cells.
class ActorEvents_104 : public GameActorScript, public BurstAttributes {
public:
    ActorEvents_104(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    menu::ActorRef _PressAnimation;
    std::string _NormalAnimation;

    void init() override {}
    void _customEvent_BreakSelf();
    void _customEvent_PushedInAnimation();

    static void registerClass();
};

} // namespace scripts::terrain
