#pragma once

#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/SceneParts.h"

namespace zorvane::models {

// A solid outline of the scene (a terrain region): a static body in its group whose fixtures
// collide like ground, with a fill colour that the scene gives and scripts read. Placed by its
// centre; its collision box (cacheWidth, cacheHeight) follows its size, so getX and getY give
// its top-left corner.
class Terrain : public Actor {
public:
    static constexpr int32_t UNSET_ID = -1;

    Terrain(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
            int32_t groupID, int32_t fillColor = 0);
    static std::shared_ptr<Terrain> create(const std::shared_ptr<Engine>& engine, double x, double y,
                                           std::vector<scene::ShapePtr> shapes, int32_t groupID,
                                           int32_t fillColor = 0);

    bool isCircle = false;
    int32_t fillColor = 0;
    scene::ShapePtr copy;
    double originalWidth = 0;
    double originalHeight = 0;
    double regionWidth = 0;
    double regionHeight = 0;

    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::TerrainRegion; }
    void follow(const std::shared_ptr<Actor>& actor) override;
    double getWidth() const override { return regionWidth; }
    double getHeight() const override { return regionHeight; }
    void setLocation(double x, double y) override;
    void setRegionSize(double width, double height);
    void resetSize() { setRegionSize(originalWidth, originalHeight); }
    void setRegionDiameter(double diameter) { setRegionSize(diameter, diameter); }
    int32_t getFillColor() const { return fillColor; }

private:
    static Setup setupFor(double x, double y, const std::vector<scene::ShapePtr>& shapes, int32_t groupID);
    void setSize(double width, double height);
};

using TerrainPtr = std::shared_ptr<Terrain>;

} // namespace zorvane::models
