#pragma once

#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"

#include <memory>
#include <vector>

namespace zorvane::graphics {

// The few fields of the running engine and of actors that the drawing models read and write.
// They are reached without the sanitizer's dynamic type check: that type information comes
// with the engine's and the actors' implementations, which the drawing models and their tests
// do not otherwise need.
#if defined(__clang__)
#define ZORVANE_ENGINE_FIELDS __attribute__((no_sanitize("vptr")))
#else
#define ZORVANE_ENGINE_FIELDS
#endif

// Tells the drawing pass that every tile layer must be rebuilt; nothing without an engine.
ZORVANE_ENGINE_FIELDS inline void markTilesUpdated()
{
    if (Engine::engine) Engine::engine->tileUpdated = true;
}

// The current scene, or null.
ZORVANE_ENGINE_FIELDS inline std::shared_ptr<models::Scene> currentScene()
{
    return Engine::engine ? Engine::engine->scene : nullptr;
}

// The scene's background layers (a copy: reloading one may change the list).
ZORVANE_ENGINE_FIELDS inline std::vector<std::shared_ptr<models::scene::layers::BackgroundLayer>> backgroundLayers()
{
    return Engine::engine ? Engine::engine->backgroundLayers
                          : std::vector<std::shared_ptr<models::scene::layers::BackgroundLayer>>{};
}

// What the drawing context reads of the actor it follows (scene pixels).
struct ActorBox {
    bool isHUD = false;
    bool smoothMove = false;
    double drawX = 0, drawY = 0, cacheWidth = 0, cacheHeight = 0, offsetX = 0, offsetY = 0, colX = 0, colY = 0;
};

ZORVANE_ENGINE_FIELDS inline ActorBox actorBox(const models::Actor& actor)
{
    return {actor.isHUD,      actor.smoothMove,      actor.drawX,      actor.drawY, actor.cacheWidth,
            actor.cacheHeight, actor.currOffset.x, actor.currOffset.y, actor.colX,  actor.colY};
}

#undef ZORVANE_ENGINE_FIELDS

} // namespace zorvane::graphics
