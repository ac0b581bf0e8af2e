/*
 * Passes loading progress on to the stage's loader info and leaves once loading is done and no ad
 * is playing. onLoaded and adFinished each record their half, and the one that comes last calls
 * unload. Without a root or stage the progress is kept only here.
 */
#include "scripts/frontend/ZorvanePreloader.h"

#include "platform/display/Stage.h"

namespace scripts {

std::shared_ptr<ZorvanePreloader> ZorvanePreloader::create(platform::display::DisplayObjectContainer& root)
{
    auto screen = std::make_shared<ZorvanePreloader>();
    screen->root = &root;
    root.addChild(screen);
    return screen;
}

void ZorvanePreloader::onUpdate(int loadedNow, int totalNow)
{
    loaded = loadedNow;
    total = totalNow;
    if (auto* stage = root ? root->stage() : nullptr) stage->loaderInfo->setProgress(loadedNow, totalNow);
}

void ZorvanePreloader::onLoaded()
{
    if (auto* stage = root ? root->stage() : nullptr) stage->loaderInfo->markComplete();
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
    // The parent check lets a repeated call skip the removal and still run the listeners.
    if (root && parent() == root) root->removeChild(std::dynamic_pointer_cast<platform::display::DisplayObject>(shared_from_this()));
    if (auto* stage = root ? root->stage() : nullptr) stage->focus.reset();
    // A listener may start the engine, which may add listeners of its own: run a copy.
    const auto listeners = onComplete;
    for (const auto& listener : listeners) listener();
}

} // namespace scripts
