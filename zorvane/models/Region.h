#pragma once

#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/SceneParts.h"

#include <map>
#include <optional>

namespace zorvane::models {

// An area of the scene that reports actors entering and leaving it: a sensor body in physics
// mode, a box mask in the simple mode. Placed by its centre.
class Region : public Actor, public behavior::ScriptRegion {
public:
    Region(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
           std::optional<scene::SimpleBounds> simpleBounds);

    double regionWidth = 0;
    double regionHeight = 0;
    // Actor ID -> actor ID of the actors inside.
    std::map<int32_t, int32_t> containedActors;

    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::Region; }
    void addActor(physics::BodyOwner& actor) override;
    void removeActor(physics::BodyOwner& actor) override;
    bool containsActor(const Actor& actor) const;
    void innerUpdate(double elapsed, bool flag) override;
};

using RegionPtr = std::shared_ptr<Region>;

} // namespace zorvane::models
