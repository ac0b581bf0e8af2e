#pragma once

#include <functional>
#include <vector>

namespace scripts {

// The loading screen between the window's creation and the engine's start. It draws nothing:
// the stage's black background shows while the asset libraries load. When they are loaded it
// goes away and fires onComplete, which starts the engine.
class ZorvanePreloader {
public:
    std::vector<std::function<void()>> onComplete;
    // While set, going away waits for adFinished.
    bool adPlaying = false;
    // The asset libraries have finished loading.
    bool ready = false;

    ZorvanePreloader();

    // Progress as the preloader reports it, in files.
    void onUpdate(int loaded, int total);
    void onLoaded();
    void adFinished();
    // Detaches the loading screen and fires onComplete (each call fires it again).
    void unload();

    bool attached() const { return onStage; }
    int loadedSoFar() const { return loaded; }
    int totalToLoad() const { return total; }

private:
    // Placed above the root sprite; the display list makes this a real child of the stage.
    bool onStage = true;
    int loaded = 0;
    int total = 0;
};

} // namespace scripts
