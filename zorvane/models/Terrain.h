#pragma once

#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/SceneParts.h"

namespace zorvane::models {

// A solid outline of the scene (a terrain region): a static body in its group, filled with a
// colour. Placed by its centre.
class Terrain : public Actor {
public:
    Terrain(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
            int32_t groupID, int32_t fillColor = 0);

    double regionWidth = 0;
    double regionHeight = 0;
    int32_t fillColor = 0;

    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::TerrainRegion; }
};

using TerrainPtr = std::shared_ptr<Terrain>;

} // namespace zorvane::models
