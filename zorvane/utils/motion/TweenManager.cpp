#include "zorvane/utils/motion/TweenManager.h"

#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <exception>
#include <cstddef>

namespace zorvane::utils::motion {

std::vector<TweenPtr> TweenManager::activeObjects;
std::vector<TweenPtr> TweenManager::finishedObjects;

namespace {

// Position of the tween's entry, searched from the front by identity; -1 when not listed.
std::ptrdiff_t findActive(const TweenObject& tween)
{
    auto& list = TweenManager::activeObjects;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &tween) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// Constant time: the last entry fills the slot, so list order is not kept.
void removeAt(std::size_t index)
{
    auto& list = TweenManager::activeObjects;
    list[index] = std::move(list.back());
    list.pop_back();
}

// After a completing update: out of the running list and into the step's finished list.
// A callback that restarted the tween listed it a second time, so taking out the first
// entry leaves it listed once; one that cancelled it left nothing to take.
void retire(const TweenPtr& tween)
{
    const std::ptrdiff_t index = findActive(*tween);
    if (index >= 0) removeAt(static_cast<std::size_t>(index));
    TweenManager::finishedObjects.push_back(tween);
}

} // namespace

void TweenManager::update(int32_t elapsedMs)
{
    while (!finishedObjects.empty()) {
        finishedObjects.back()->updated = false;
        finishedObjects.pop_back();
    }
    // Visit the tweens listed now, last first. Callbacks may cancel, restart or start
    // tweens, so each turn checks that its tween is still listed (outside its own completing
    // update a tween is listed exactly while it is active); tweens started during the walk
    // wait for the next step. The copies keep a tween alive if a callback drops it.
    const std::vector<TweenPtr> walk = activeObjects;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        const TweenPtr& tween = *it;
        if (!tween->active) continue;
        bool finished = false;
        try {
            finished = tween->update(elapsedMs);
        } catch (...) {
            // A callback that fails ends its tween: traced like a failing listener and retired
            // once (never listed twice); the other tweens go on.
            lang::traceException(lang::currentErrorText());
            tween->active = false;
            finished = true;
        }
        if (finished) retire(tween);
    }
}

void TweenManager::markActive(TweenPtr tween) { activeObjects.push_back(std::move(tween)); }

void TweenManager::cancel(TweenObject& tween)
{
    const std::ptrdiff_t index = findActive(tween);
    if (index < 0) return;
    tween.active = false;
    tween.paused = false;
    tween.updated = false;
    tween.finished = false;
    removeAt(static_cast<std::size_t>(index));
}

void TweenManager::finish(TweenObject& tween)
{
    const std::ptrdiff_t index = findActive(tween);
    if (index < 0) return;
    // Keep the tween alive through its callbacks even if they drop every other reference.
    const TweenPtr held = activeObjects[static_cast<std::size_t>(index)];
    // A paused update does nothing; finishing a paused run must still complete it, or the
    // tween would be left marked active but unlisted and could never run again.
    tween.paused = false;
    tween.update(tween.duration - tween.time);
    retire(held);
}

std::shared_ptr<TweenTimer> TweenManager::timer(int32_t durationMs)
{
    auto created = std::make_shared<TweenTimer>();
    created->tween(durationMs);
    return created;
}

void TweenManager::resetStatics()
{
    activeObjects = {};
    finishedObjects = {};
}

} // namespace zorvane::utils::motion
