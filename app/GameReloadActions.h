#pragma once

#include "zorvane/Config.h"

namespace app {

// What a configuration reload does to the running game: restarts it, re-fits the screen of the
// current engine, binds the controls to the new keys, switches tracing, wipes the physics debug
// drawing and shows or hides the statistics overlay. The start-up installs it.
class GameReloadActions : public zorvane::ConfigReloadActions {
public:
    void restartGame() override;
    void refitScreen() override;
    void reloadControls() override;
    void setupTracing(bool enable) override;
    void clearDebugDrawing() override;
    void setStatsVisible(bool visible) override;
};

} // namespace app
