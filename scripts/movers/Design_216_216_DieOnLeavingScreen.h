#pragma once

#include "scripts/ScriptFrame.h"

namespace scripts::movers {

// Returns its actor to the pool in the step it leaves the view (widened by the off-screen
// margins) after having been on it, by whichever edge and whether the actor or the camera
// moved. An actor that never came onto the screen stays. The actor is simulated off screen,
// so its screen state is tested in every step.
class Design_216_216_DieOnLeavingScreen : public GameActorScript {
public:
    Design_216_216_DieOnLeavingScreen(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                      const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["Actor"] = "actor";
    }

    void init() override;
    void _event_LeavesScreen(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);

    static void registerClass();
};

} // namespace scripts::movers
