#pragma once

#include "scripts/ScriptFrame.h"

namespace scripts {

// The boot scene: the audio session mixes with other audio, the player's progress and settings
// are loaded from "mySave" (before any later scene reads them), then the title follows.
class SceneEvents_28 : public GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;

    void init() override;

    static void registerClass();
};

} // namespace scripts
