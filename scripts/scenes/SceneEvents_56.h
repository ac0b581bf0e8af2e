#pragma once

#include "scripts/scenes/LevelSceneScript.h"

namespace scripts {

// The second bonus level: its goal returns to the second bonus page, and its moving spike is
// kept on top of its layer in every step until it is killed or recycled.
class SceneEvents_56 : public LevelSceneScript {
public:
    SceneEvents_56(int placeholder, const zorvane::lang::Value& engine);

    bool _MovingSpikeKilled = false;

    void init() override;
    void _event_Updating(double elapsed);
    // Runs when the spike is killed or recycled.
    void _event_ActorCreated();

    static void registerClass();
};

} // namespace scripts
