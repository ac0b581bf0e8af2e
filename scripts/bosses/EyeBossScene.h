#pragma once

#include "scripts/ScriptFrame.h"

namespace scripts::bosses {

// The eye boss arena's scene script. Its opening hides the spike holes and the arena's other
// placed actors and fades them in step by step, starts the fight music and, 2000 ms in, sets the
// eye patrolling and its spike holes going. Every step it keeps two pairs of actors in a fixed
// drawing order and, while an avalanche runs, the snowballs on top of their layer. The eye
// shouts `LevelCompleted` at its final hit (the beaten level is recorded and the third world's
// arrow opens) and `EndEvent` 1500 ms later (the HUD and the arena fade out growing).
class SceneEvents_37 : public GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;

    void init() override;
    void _event_Updating(double elapsed);
    void _customEvent_LevelCompleted();
    void _customEvent_EndEvent();

    static void registerClass();
};

} // namespace scripts::bosses
