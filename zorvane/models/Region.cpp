/*
 * Keeps track of the actors inside an area and turns changes into enter and exit events. addActor
 * and removeActor update containedActors at once but only queue the actor. innerUpdate then drops
 * actors that are gone or recycled and, without physics, those whose masks no longer overlap,
 * before dispatchQueues sends the events. destroy sends the last exits through the same queue.
 */
#include "zorvane/models/Region.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/ActorPointer.h"

#include <algorithm>
#include <cmath>

namespace zorvane::models {

// Static because it runs before the Actor base exists. In physics mode the 1 x 1 size is
// provisional: the constructor puts the size measured from all the shapes in its place.
Actor::Setup Region::setupFor(double x, double y, const std::vector<scene::ShapePtr>& shapes,
                              const std::optional<scene::SimpleBounds>& simpleBounds)
{
    Setup setup;
    setup.ID = UNSET_ID;
    setup.groupID = physics::REGION_ID;
    setup.x = x;
    setup.y = y;
    setup.isRegion = true;
    if (Engine::NO_PHYSICS) {
        setup.width = simpleBounds ? simpleBounds->width : 0;
        setup.height = simpleBounds ? simpleBounds->height : 0;
        setup.autoScale = true;
    } else {
        setup.width = setup.height = 1;
        if (!shapes.empty() && shapes.front()) setup.shapes = {shapes.front()};
        setup.autoScale = false;
    }
    return setup;
}

// The base class is built before the members, so setupFor reads bounds before it is moved into
// simpleBounds.
Region::Region(const std::shared_ptr<Engine>& engine, double x, double y, std::vector<scene::ShapePtr> shapes,
               std::optional<scene::SimpleBounds> bounds)
    : Actor(engine, setupFor(x, y, shapes, bounds)), simpleBounds(std::move(bounds))
{
    alwaysSimulate = true;
    name = "Region";
    copy = shapes.empty() ? nullptr : shapes.front();
    if (!Engine::NO_PHYSICS) {
        if (body != nullptr) {
            body->SetSleepingAllowed(true);
            body->SetAwake(false);
            physics::setIgnoreGravity(*body, true);
        }
        if (shapes.empty() || !shapes.front()) {
            lang::trace("Warning: a region has no shape; it stands as a 1 x 1 pixel box.");
        }
        // setRegionSize passes this on to replaceShape, so a resized circle is requested as a
        // circle again.
        isCircle = !shapes.empty() && shapes.front() && shapes.front()->GetType() == b2Shape::e_circle;
        if (auto size = buildShapeFixtures(shapes, true, physics::INHERIT_ID)) {
            regionWidth = originalWidth = cacheWidth = size->x;
            regionHeight = originalHeight = cacheHeight = size->y;
        }
    } else {
        const double w = simpleBounds ? simpleBounds->width : 0;
        const double h = simpleBounds ? simpleBounds->height : 0;
        // Drops the sign and rounds to whole pixels, halves upward: 20.4 gives 20, and both 20.5
        // and -20.5 give 21.
        regionWidth = originalWidth = cacheWidth = std::floor(std::abs(w) + 0.5);
        regionHeight = originalHeight = cacheHeight = std::floor(std::abs(h) + 0.5);
        currOffset = {cacheWidth * -0.5, cacheHeight * -0.5};
        resetReal(x, y);
    }
}

// init runs as a second step, when a shared_ptr already owns the region, and gets the same setup
// as the constructor did.
std::shared_ptr<Region> Region::create(const std::shared_ptr<Engine>& engine, double x, double y,
                                       std::vector<scene::ShapePtr> shapes,
                                       std::optional<scene::SimpleBounds> simpleBounds)
{
    auto region = std::make_shared<Region>(engine, x, y, shapes, simpleBounds);
    region->init(setupFor(x, y, shapes, simpleBounds));
    return region;
}

// An actor already inside is ignored, so repeated reports queue one arrival. One that enters and
// leaves between two updates stands in both queues and gets both events, entry first.
void Region::addActor(physics::BodyOwner& owner)
{
    auto* actor = dynamic_cast<Actor*>(&owner);
    if (actor == nullptr || actor->ID == UNSET_ID || containedActors.contains(actor->ID)) return;
    containedActors[actor->ID] = actor->ID;
    auto queued = std::find_if(justRemoved.begin(), justRemoved.end(), [&](const auto& a) { return a.get() == actor; });
    if (queued != justRemoved.end()) {
        // It left and came back before the region's update: neither event fires.
        justRemoved.erase(queued);
        return;
    }
    justAdded.push_back(actor->self());
}

void Region::removeActor(physics::BodyOwner& owner)
{
    auto* actor = dynamic_cast<Actor*>(&owner);
    if (actor == nullptr || actor->ID == UNSET_ID) return;
    // Only an actor that is inside can leave.
    auto inside = containedActors.find(actor->ID);
    if (inside == containedActors.end()) return;
    if (std::any_of(justRemoved.begin(), justRemoved.end(), [&](const auto& a) { return a.get() == actor; })) return;
    containedActors.erase(inside);
    justRemoved.push_back(actor->self());
}

bool Region::containsActor(const Actor& actor) const { return containedActors.contains(actor.ID); }

void Region::innerUpdate(double elapsed, bool flag)
{
    (void)elapsed;
    (void)flag;
    if (destroyed) return;
    // Keeps the region alive until the end of the update, even if an event handler drops the last
    // other reference.
    auto keep = self();
    clearCollisionInfoList();
    auto game = engine.lock();
    // The IDs are copied because the loop erases from containedActors, directly and through
    // removeActor.
    std::vector<int32_t> ids;
    for (const auto& [key, id] : containedActors) ids.push_back(id);
    for (int32_t id : ids) {
        std::shared_ptr<Actor> actor = game ? game->getActor(id) : nullptr;
        if (!actor) {
            // Gone without its exit reaching the region: a later actor with the same ID must
            // enter anew.
            containedActors.erase(id);
            continue;
        }
        if (actor->recycled) {
            removeActor(*actor);
            continue;
        }
        // With physics on, overlap is not tested here; departures are then reported through
        // removeActor.
        if (!Engine::NO_PHYSICS || !HITBOX || !actor->HITBOX) continue;
        bool inside = false;
        try {
            // If collide throws, inside stays false and the actor counts as having left.
            inside = HITBOX->collide(*actor->HITBOX);
        } catch (const lang::TextError& error) {
            lang::trace(error.what());
        }
        if (!inside) removeActor(*actor);
    }
    dispatchQueues();
    // A handler may have destroyed the region during the dispatch.
    if (destroyed) return;
    if (whenMousedOver->length > 0) updateMouseState(isMouseOver());
}

void Region::dispatchQueues()
{
    // Each actor is taken off the queue before its handlers run, so they can add to the queue or
    // destroy the region without upsetting the loop. Without listeners the queue is emptied all
    // the same.
    while (!justAdded.empty() && !destroyed) {
        std::shared_ptr<Actor> actor = justAdded.back();
        justAdded.pop_back();
        if (whenActorEntered->length > 0) event::dispatch(whenActorEntered, {lang::Value(actor)});
    }
    while (!justRemoved.empty() && !destroyed) {
        std::shared_ptr<Actor> actor = justRemoved.back();
        justRemoved.pop_back();
        if (whenActorExited->length > 0) event::dispatch(whenActorExited, {lang::Value(actor)});
    }
}

void Region::destroy()
{
    if (destroyed) return;
    auto keep = self();
    // The actors inside leave with the region: arrivals not yet reported cancel out, and the
    // rest get their exit now, since the region is never updated again.
    auto game = engine.lock();
    justAdded.clear();
    std::vector<int32_t> ids;
    for (const auto& [key, id] : containedActors) ids.push_back(id);
    for (int32_t id : ids) {
        std::shared_ptr<Actor> actor = game ? game->getActor(id) : nullptr;
        if (actor) removeActor(*actor);
    }
    containedActors.clear();
    // Has to run while destroyed is still false, because dispatchQueues sends nothing once it is
    // set.
    dispatchQueues();
    justRemoved.clear();
    Actor::destroy();
    whenActorEntered->removeAll();
    whenActorExited->removeAll();
}

bool Region::isMouseOver()
{
    const PointerState pointer = pointerState();
    // Converts the pointer to scene pixels: with pointer x 100, camera x 60 and a scale of 2, mx
    // is 80. The left and top edges belong to the region, the right and bottom ones don't.
    const double mx = (pointer.x + Engine::cameraX) / Engine::SCALE;
    const double my = (pointer.y + Engine::cameraY) / Engine::SCALE;
    const double left = getX(true);
    const double top = getY(true);
    return left <= mx && mx < left + regionWidth && top <= my && my < top + regionHeight;
}

// Takes the top left corner, while setX and setY take the centre: corner x 100 with width 40 sets
// 120.
void Region::setLocation(double lx, double ly)
{
    setX(lx + regionWidth / 2);
    setY(ly + regionHeight / 2);
}

void Region::follow(const std::shared_ptr<Actor>& actor)
{
    if (!actor) return;
    setX(actor->realX + actor->cacheWidth * 0.5);
    setY(actor->realY + actor->cacheHeight * 0.5);
}

// The original size is left alone, so resetSize can return to it. If replaceShape fails, the width
// and height stay as they were.
void Region::setRegionSize(double width, double height)
{
    const double oldWidth = regionWidth;
    const double oldHeight = regionHeight;
    if (replaceShape(isCircle, width, height, true, physics::INHERIT_ID)) {
        regionWidth = cacheWidth = Engine::toPixelUnits(Engine::toPhysicalUnits(width));
        regionHeight = cacheHeight = Engine::toPixelUnits(Engine::toPhysicalUnits(height));
    }
    // From width 40 to 60 this adds 10 to the corner, and setLocation adds 30 more for half the
    // new width.
    setLocation(getX(true) + (regionWidth - oldWidth) * 0.5, getY(true) + (regionHeight - oldHeight) * 0.5);
}

} // namespace zorvane::models
