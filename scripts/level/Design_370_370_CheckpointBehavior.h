#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

namespace scripts {

// A checkpoint. The first time the hero walks through it, it lights up and sets the game
// attribute "CheckpointActive", so a restart of the level begins at the checkpoint hole with
// the coins and speed stage kept; a checkpoint starting while the flag is set shows "Active".
class Design_370_370_CheckpointBehavior : public GameActorScript {
public:
    Design_370_370_CheckpointBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["CheckpointRegion"] = "_CheckpointRegion";
        nameMap["CheckpointActivated"] = "_CheckpointActivated";
    }

    zorvane::lang::Value _CheckpointRegion;
    bool _CheckpointActivated = false;

    void init() override;
    void _event_EntersRegion(const zorvane::lang::Value& actor);
    void _customEvent_ActivateCheckpoint();

    static void registerClass();
};

} // namespace scripts
