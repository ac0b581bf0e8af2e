#pragma once

#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/SceneParts.h"

#include <map>
#include <optional>
#include <vector>

namespace zorvane::models {

// An area of the scene that reports actors entering and leaving it: a sensor body in physics
// mode, a box mask in the simple mode. Placed by its centre. Arrivals and departures are only
// queued as they are reported (also from inside the physics step) and dispatched by the
// region's own update, last reported first.
class Region : public Actor, public behavior::ScriptRegion {
public:
    static constexpr int32_t UNSET_ID = -1;

    Region(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
           std::optional<scene::SimpleBounds> simpleBounds);
    static std::shared_ptr<Region> create(const std::shared_ptr<Engine>& engine, double x, double y,
                                          std::vector<scene::ShapePtr> shapes,
                                          std::optional<scene::SimpleBounds> simpleBounds);

    bool isCircle = false;
    // Actor ID -> actor ID of the actors inside.
    std::map<int32_t, int32_t> containedActors;
    scene::ShapePtr copy;
    std::optional<scene::SimpleBounds> simpleBounds;
    double regionWidth = 0;
    double regionHeight = 0;
    double originalWidth = 0;
    double originalHeight = 0;
    // Not owned beyond the next update: the actors stay alive in the engine's tables meanwhile.
    std::vector<std::shared_ptr<Actor>> justAdded;
    std::vector<std::shared_ptr<Actor>> justRemoved;

    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::Region; }
    bool isPlainActor() const override { return false; }
    void addActor(physics::BodyOwner& actor) override;
    void removeActor(physics::BodyOwner& actor) override;
    bool containsActor(const Actor& actor) const;
    const std::map<int32_t, int32_t>& getContainedActors() const { return containedActors; }
    void innerUpdate(double elapsed, bool flag) override;
    void follow(const std::shared_ptr<Actor>& actor) override;
    double getWidth() const override { return regionWidth; }
    double getHeight() const override { return regionHeight; }
    bool isMouseOver() override;
    void setLocation(double x, double y) override;
    void setRegionSize(double width, double height);
    void resetSize() { setRegionSize(originalWidth, originalHeight); }
    void setRegionDiameter(double diameter) { setRegionSize(diameter, diameter); }
    // The actors still inside leave: their exits are dispatched before the region goes.
    void destroy() override;

private:
    static Setup setupFor(double x, double y, const std::vector<scene::ShapePtr>& shapes,
                          const std::optional<scene::SimpleBounds>& simpleBounds);
    void dispatchQueues();
};

using RegionPtr = std::shared_ptr<Region>;

} // namespace zorvane::models
