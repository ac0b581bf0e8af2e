#pragma once

#include "scripts/ScriptFrame.h"

#include <string>

namespace scripts::winter {

// The destruction stage of ice that breaks in two hits, "A" whole and "B" cracked, and the look
// of that stage when the actor is made: "A_Normal" for exactly "A", "B_Normal" for anything
// else. It never changes the stage itself: the hero, the moving spike and the snowball read and
// write it by name and do the cracking and the destroying (IceProtocol.h). The stage starts
// again from the game data each time the actor is made or taken from the pool. Other scripts
// name it "IceBlockBehavior".
class Design_205_205_IceBlockBehavior : public GameActorScript {
public:
    Design_205_205_IceBlockBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    std::string _DestructionStage = "A";
    bool _AlwaysActive = false; // simulated, its body kept active, also outside the view

    void init() override;

    static void registerClass();
};

} // namespace scripts::winter
