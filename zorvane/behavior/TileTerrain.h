#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace zorvane {
class Engine;
}
namespace zorvane::models {
class Actor;
}

namespace zorvane::behavior {

// The collision that tiles put at run time carry in physics mode, and what removing a tile
// does to the collision the scene file gave its cells.

// The stored tile polygon (metres, for a 32 x 32 tile) stretched to a tile of width x height
// pixels, with its centroid and edge normals computed for the new shape. None when the tile
// size is not positive.
std::optional<b2PolygonShape> scaledTilePolygon(const b2PolygonShape& stored, double width, double height);

// Takes a terrain actor and its body out of the scene for good: the body at once (at the next
// task pass when asked while the world steps), the actor object kept until the next task pass
// for a collision record of this step that may still point at it while it is dispatched.
void retireTerrainActor(Engine& engine, const std::shared_ptr<models::Actor>& actor);

// The scene's own terrain is made of outlines around many cells. When the cell (column, row)
// of the layer `layerID` loses its solid tile, every outline around the cell's centre is taken
// down and the solid tiles it enclosed (all but this one) get run-time collision of their own.
void carveSceneTerrain(Engine& engine, int32_t column, int32_t row, int32_t layerID);

} // namespace zorvane::behavior
