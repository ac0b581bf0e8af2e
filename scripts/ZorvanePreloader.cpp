#include "scripts/ZorvanePreloader.h"

namespace scripts {

ZorvanePreloader::ZorvanePreloader() = default;

void ZorvanePreloader::onUpdate(int loadedNow, int totalNow)
{
    loaded = loadedNow;
    total = totalNow;
}

void ZorvanePreloader::onLoaded()
{
    ready = true;
    if (!adPlaying) unload();
}

void ZorvanePreloader::adFinished()
{
    adPlaying = false;
    if (ready) unload();
}

void ZorvanePreloader::unload()
{
    onStage = false;
    // A listener may start the engine, which may add listeners of its own: run a copy.
    const auto listeners = onComplete;
    for (const auto& listener : listeners) listener();
}

} // namespace scripts
