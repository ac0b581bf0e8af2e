#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

namespace scripts {

// The loading screen between the window's creation and the engine's start. It draws nothing:
// the stage's black background shows while the asset libraries load. When they are loaded it
// takes itself off the root container and fires onComplete, which starts the engine.
class ZorvanePreloader : public platform::display::Sprite {
public:
    std::vector<std::function<void()>> onComplete;
    // While set, going away waits for adFinished.
    bool adPlaying = false;
    // The asset libraries have finished loading.
    bool ready = false;

    // A loading screen placed as the topmost child of `root` (the display list's root container,
    // which outlives it).
    static std::shared_ptr<ZorvanePreloader> create(platform::display::DisplayObjectContainer& root);

    // Progress as the preloader reports it, in files.
    void onUpdate(int loaded, int total);
    void onLoaded();
    void adFinished();
    // Detaches the loading screen and fires onComplete (each call fires it again).
    void unload();

    int loadedSoFar() const { return loaded; }
    int totalToLoad() const { return total; }

private:
    platform::display::DisplayObjectContainer* root = nullptr; // see create()
    int loaded = 0;
    int total = 0;
};

} // namespace scripts
