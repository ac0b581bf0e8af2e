#pragma once

#include "scripts/scenes/LevelSceneScript.h"

namespace scripts {

// The scrolling level's script: six regions stop, resume and glide the level controller's
// camera through its attributes `_CameraStop`, `_CameraLookUp` and `_cameraY`.
class SceneEvents_25 : public LevelSceneScript {
public:
    SceneEvents_25(int placeholder, const zorvane::lang::Value& engine);

    double _NewYPosition = 0;
    bool _ChangeCameraPos = false;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_CamRegionOn1(const zorvane::lang::Value& actor);
    void _event_CamRegionOff1(const zorvane::lang::Value& actor);
    void _event_CamRegionOn2(const zorvane::lang::Value& actor);
    void _event_CamRegionOff2(const zorvane::lang::Value& actor);
    void _event_CamRegionOn3(const zorvane::lang::Value& actor);
    void _event_CheckpointRegion(const zorvane::lang::Value& actor);

    static void registerClass();

private:
    void glide(double height, bool hold);
};

} // namespace scripts
