#pragma once

#include "scripts/scenes/LevelSceneScript.h"

namespace scripts {

// The level with three butterflies placed at rest: each flutters up and flies away, once, when
// the hero walks into the region beside it. Actor 363 is scenery, only turned to face left.
class SceneEvents_22 : public LevelSceneScript {
public:
    SceneEvents_22(int placeholder, const zorvane::lang::Value& engine);

    bool _Butterfly01Moved = false;
    bool _Butterfly02Moved = false;
    bool _Butterfly03Moved = false;

    void init() override;
    void _event_EntersRegion0(const zorvane::lang::Value& actor);
    void _event_EntersRegion1(const zorvane::lang::Value& actor);
    void _event_EntersRegion2(const zorvane::lang::Value& actor);

    static void registerClass();

private:
    // Sends off the butterfly of region 0, 1 or 2 when the hero enters it for the first time.
    void sendOff(bool& moved, const zorvane::lang::Value& actor, int region);
};

} // namespace scripts
