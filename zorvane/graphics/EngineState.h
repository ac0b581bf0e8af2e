#pragma once

#include "zorvane/Engine.h"

#include <memory>
#include <vector>

namespace zorvane::graphics {

// The few fields of the running engine that the drawing models read and write. They are
// reached without the sanitizer's dynamic type check: its type information comes with the
// engine's implementation, which the drawing models and their tests do not otherwise need.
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

#undef ZORVANE_ENGINE_FIELDS

} // namespace zorvane::graphics
