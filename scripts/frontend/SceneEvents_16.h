#pragma once

#include "scripts/frontend/PageScript.h"

namespace scripts {

// World one's page. Until "Tutorial_LevelSelect01_Completed" is true it shows only part of its
// actors and a tutorial pointer that steps from "Stage1" through "Transition" to "Stage2" when
// a level button is selected, and back to "Stage1" when none is.
class SceneEvents_16 : public PageScript {
public:
    SceneEvents_16(int placeholder, const zorvane::lang::Value& engine) : PageScript(placeholder, engine)
    {
        nameMap["LevelPressed"] = "_LevelPressed";
    }

    bool _LevelPressed = false;

    void init() override;
    void _customEvent_PressedLevel();

    static constexpr int POINTER = 194;

    static void registerClass();
};

} // namespace scripts
