#pragma once

#include "scripts/ScriptFrame.h"

namespace scripts {

// The event script of the breakable push block (actor type 104), a toggle block that breaks:
// `BreakSelf`, shouted by the block itself 100 ms after a tap or by the hero who smashes it,
// ends its toggle behaviour, shows "Empty" (no shape), takes its two tiles away and bursts it
// into fragments. A block already broken stays as it is.
class BreakablePushBlock : public GameActorScript {
public:
    using GameActorScript::GameActorScript;

    void init() override {}
    void _customEvent_BreakSelf();

    static void registerClass();
};

} // namespace scripts
