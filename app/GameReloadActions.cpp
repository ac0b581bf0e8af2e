#include "app/GameReloadActions.h"

#include "app/Universal.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"

namespace app {

void GameReloadActions::restartGame() { Universal::reloadGame(); }

void GameReloadActions::refitScreen()
{
    if (zorvane::Engine::engine) zorvane::Engine::engine->reloadScreen();
}

// The controls are made again from the new "keys": each control gives up its old keys first.
void GameReloadActions::reloadControls() { zorvane::Input::loadInputConfig(); }

void GameReloadActions::setupTracing(bool enable) { Universal::setupTracing(enable); }

void GameReloadActions::clearDebugDrawing()
{
    if (zorvane::Engine::engine && zorvane::Engine::engine->debugLayer) zorvane::Engine::engine->debugLayer->graphics.clear();
}

void GameReloadActions::setStatsVisible(bool visible)
{
    if (zorvane::Engine::engine) zorvane::Engine::engine->setStatsVisible(visible);
}

} // namespace app
