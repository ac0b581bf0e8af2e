/*
 * Builds a solid scene region as an actor whose fixtures come from a list of shapes, and keeps its
 * recorded pixel size in step with them. create runs the constructor, which adds the fixtures and
 * records the size, and then init with an equal setup. Placement and resizing share those size
 * fields to turn a top-left corner into the centre that setX and setY take.
 */
#include "zorvane/models/Terrain.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::models {

Actor::Setup Terrain::setupFor(double x, double y, const std::vector<scene::ShapePtr>& shapes, int32_t groupID)
{
    Setup setup;
    setup.ID = UNSET_ID;
    setup.groupID = groupID;
    setup.x = x;
    setup.y = y;
    setup.width = setup.height = 1;
    setup.stationary = true;
    setup.isTerrainRegion = true;
    // The setup carries the first shape alone; the constructor hands the full list to
    // buildShapeFixtures.
    if (!shapes.empty() && shapes.front()) setup.shapes = {shapes.front()};
    return setup;
}

Terrain::Terrain(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
                 int32_t groupID, int32_t fill)
    : Actor(engine, setupFor(x, y, shapes, groupID)), fillColor(fill)
{
    alwaysSimulate = true;
    copy = shapes.empty() ? nullptr : shapes.front();
    if (body != nullptr) {
        body->SetSleepingAllowed(true);
        body->SetAwake(false);
        physics::setIgnoreGravity(*body, true);
    }
    if (shapes.empty() || !shapes.front()) lang::trace("Warning: a terrain region has no shape; it stands as a 1 x 1 pixel box.");
    isCircle = !shapes.empty() && shapes.front() && shapes.front()->GetType() == b2Shape::e_circle;
    // When no size comes back, the original and region sizes stay at zero.
    if (auto size = buildShapeFixtures(shapes, false, groupID)) {
        originalWidth = size->x;
        originalHeight = size->y;
        setSize(size->x, size->y);
    }
}

std::shared_ptr<Terrain> Terrain::create(const std::shared_ptr<Engine>& engine, double x, double y,
                                         std::vector<scene::ShapePtr> shapes, int32_t groupID, int32_t fill)
{
    auto terrain = std::make_shared<Terrain>(engine, x, y, shapes, groupID, fill);
    terrain->init(setupFor(x, y, shapes, groupID));
    return terrain;
}

// The collision box follows the size, so getX and getY report the top-left corner and a resize
// keeps it in place.
void Terrain::setSize(double width, double height)
{
    regionWidth = cacheWidth = width;
    regionHeight = cacheHeight = height;
}

void Terrain::setLocation(double lx, double ly)
{
    setX(lx + regionWidth / 2);
    setY(ly + regionHeight / 2);
}

void Terrain::follow(const std::shared_ptr<Actor>& actor)
{
    if (!actor) return;
    setX(actor->realX + actor->cacheWidth * 0.5);
    setY(actor->realY + actor->cacheHeight * 0.5);
}

void Terrain::setRegionSize(double width, double height)
{
    const double oldWidth = regionWidth;
    const double oldHeight = regionHeight;
    if (replaceShape(isCircle, width, height, false, groupID)) {
        setSize(Engine::toPixelUnits(Engine::toPhysicalUnits(width)), Engine::toPixelUnits(Engine::toPhysicalUnits(height)));
    }
    // Growing about the centre moves the corner, so half the growth is added back. With the corner
    // at 100 and width 40 the centre is 120; at width 60 getX gives 90, the shift of 10 restores
    // 100, and setLocation puts the centre at 130. If the shape was not replaced, the shift is
    // zero.
    setLocation(getX(true) + (regionWidth - oldWidth) * 0.5, getY(true) + (regionHeight - oldHeight) * 0.5);
}

} // namespace zorvane::models
