// Mounting a tile layer's collision grid on the engine's terrain. Kept apart from the tile
// map's drawing: it needs the actor model, which the drawing code and its tests do not.
#include "zorvane/models/scene/TileLayer.h"

#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Group.h"

namespace zorvane::models::scene {

void TileLayer::mountGrid()
{
    if (!grid || !Engine::engine) return;
    Actor::Setup setup;
    setup.ID = 100000000;
    setup.groupID = 1;
    setup.layerID = -1;
    setup.width = grid->width();
    setup.height = grid->height();
    setup.behaviorValues = io::BehaviorValues{};
    setup.stationary = true;
    setup.mask = grid;
    setup.autoScale = Engine::NO_PHYSICS;
    auto terrain = Actor::create(Engine::engine, setup);
    terrain->name = "Terrain";
    terrain->typeID = -1;
    terrain->visible = false;
    terrain->ignoreGravity = true;
    if (auto group = Engine::engine->getGroup(1)) group->addChild(terrain);
}

} // namespace zorvane::models::scene
