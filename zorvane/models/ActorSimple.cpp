/*
 * Moves an actor without a physics body, one axis at a time, and records what it runs into. A move
 * goes from moveActorBy to moveAlong, which tries whole pixels, collects the actors hit in
 * collidedActors, has getAllCollisionInfo turn the new ones into collision records and stops flush
 * against a solid one. The query methods share the same test: the actor is put at a trial
 * position, bounding boxes are compared, then masks. colMask carries the mask last hit from the
 * test to the record, and listChecked marks how far collidedActors has been turned into records.
 */
#include "zorvane/models/Actor.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/collision/Hitbox.h"

#include <algorithm>
#include <cmath>

namespace zorvane::models {

namespace {

// Puts realX, realY back however the test ends (a mask may raise an error).
struct TrialPosition {
    Actor& actor;
    TrialPosition(Actor& a, double x, double y) : actor(a)
    {
        // The actor's own _x and _y hold the saved position, so two trials on the same actor must
        // not overlap.
        actor._x = actor.realX;
        actor._y = actor.realY;
        actor.realX = x;
        actor.realY = y;
        // The box test reads colX and colY, not realX, so the corner has to follow the trial
        // position here and go back with it at the end.
        actor.refreshCollisionCorner();
    }
    ~TrialPosition()
    {
        actor.realX = actor._x;
        actor.realY = actor._y;
        actor.refreshCollisionCorner();
    }
    // A copy's destructor would put the real position back while the trial was still running.
    TrialPosition(const TrialPosition&) = delete;
    TrialPosition& operator=(const TrialPosition&) = delete;
};

// Edges count as touching: a box at 0 with width 10 meets one starting at 10.
bool boxesTouch(const Actor& a, const Actor& b)
{
    return b.colX <= a.colX + a.cacheWidth && b.colY <= a.colY + a.cacheHeight && a.colX <= b.colX + b.cacheWidth &&
           a.colY <= b.colY + b.cacheHeight;
}

// Rounds away from the start in the direction of travel, so a part pixel is tested as the whole
// pixel being entered: 10.3 moved by 1 gives 12, moved by -1 gives 9.
int targetPixel(double from, double by) { return static_cast<int>(by > 0 ? std::ceil(from + by) : std::floor(from + by)); }

} // namespace

bool Actor::candidateInReach(const Actor& b, bool fromGroup) const
{
    // Only a group walk can come across this actor itself or a recycled one still in the list.
    if (fromGroup && (b.recycled || &b == this)) return false;
    // Dead and torn-down actors stay listed in their group but no longer collide.
    if (b.dead || b.dying || b.destroyed || !b.collidable) return false;
    // A direct test needs both actors to be collidable; a group query also answers for an actor
    // that is not.
    if (!fromGroup && !collidable) return false;
    return boxesTouch(*this, b);
}

bool Actor::hitsCandidate(Actor& b, bool fromGroup)
{
    if (!candidateInReach(b, fromGroup)) return false;
    return masksHit(b);
}

// Expects the boxes to touch already. Without a mask on either side that alone is a hit, and
// colMask becomes null; otherwise the side lacking a mask is represented by its HITBOX. A miss
// leaves colMask unchanged.
bool Actor::masksHit(Actor& b)
{
    try {
        if (_mask) {
            collision::Mask& other = b._mask ? *b._mask : *b.HITBOX;
            if (!_mask->collide(other)) return false;
            colMask = b._mask ? b._mask : b.HITBOX;
            return true;
        }
        if (!b._mask) {
            colMask = nullptr;
            return true;
        }
        if (!b._mask->collide(*HITBOX)) return false;
        colMask = b._mask;
        return true;
    } catch (const lang::TextError& error) {
        lang::trace(error.what());
        // A mask that raises an error is traced and counts as a miss, so the walk over the group
        // goes on.
        return false;
    }
}

// Returns the first member hit at the trial position, in list order, or null when the engine is
// gone, the group is unknown or nothing is hit.
std::shared_ptr<Actor> Actor::collide(int32_t group, double tx, double ty)
{
    auto game = engine.lock();
    auto members = game ? game->getGroup(group) : nullptr;
    if (!members) return nullptr;
    TrialPosition trial(*this, tx, ty);
    const std::shared_ptr<collision::Mask> before = colMask;
    for (const auto& candidate : members->list) {
        if (candidate && hitsCandidate(*candidate, true)) return candidate;
    }
    colMask = before;
    return nullptr;
}

void Actor::collideInto(int32_t group, double tx, double ty, std::vector<std::shared_ptr<Actor>>& list)
{
    auto game = engine.lock();
    auto members = game ? game->getGroup(group) : nullptr;
    if (!members) return;
    TrialPosition trial(*this, tx, ty);
    // The cheap box test first: most of a group is out of reach.
    for (const auto& candidate : members->list) {
        if (!candidate || !candidateInReach(*candidate, true)) continue;
        // Actors already listed are skipped before the mask test, so a walk over several pixels
        // reports each of them once.
        if (std::find(list.begin(), list.end(), candidate) != list.end()) continue;
        if (masksHit(*candidate)) list.push_back(candidate);
    }
}

std::shared_ptr<Actor> Actor::collideTypes(const std::vector<int>& groupIDs, double tx, double ty)
{
    const size_t before = collidedActors.size();
    for (int group : groupIDs) {
        if (group != physics::REGION_ID) collideInto(group, tx, ty, collidedActors);
    }
    // The list may hold earlier hits, so only growth counts as a result; the last actor added is
    // returned.
    return collidedActors.size() > before ? collidedActors.back() : nullptr;
}

std::shared_ptr<Actor> Actor::collideWith(const std::shared_ptr<Actor>& other, double tx, double ty)
{
    if (!other) return nullptr;
    TrialPosition trial(*this, tx, ty);
    return hitsCandidate(*other, false) ? other : nullptr;
}

void Actor::moveActorTo(double tx, double ty, bool noCollision, bool sweep)
{
    moveActorBy(tx - realX, ty - realY, noCollision, sweep);
}

void Actor::moveActorTowards(double tx, double ty, double distance, bool noCollision, bool sweep)
{
    double dx = tx - realX;
    double dy = ty - realY;
    const double length = std::sqrt(dx * dx + dy * dy);
    // With the target already reached there is no direction to scale, and dividing would give NaN.
    // The distance is not capped: from (0, 0) towards (3, 4) by 10 moves (6, 8), past the target.
    if (length > 0) {
        dx = dx / length * distance;
        dy = dy / length * distance;
    }
    moveActorBy(dx, dy, noCollision, sweep);
}

void Actor::moveActorBy(double dx, double dy, bool noCollision, bool sweep)
{
    // A zero move returns before the collision records are cleared, so those of the previous move
    // stay.
    if (dx == 0 && dy == 0) return;
    clearCollisionInfoList();
    if (noCollision || !collidable || !HITBOX || HITBOX->collideTypes.empty()) {
        realX += dx;
        realY += dy;
        refreshCollisionCorner();
        return;
    }
    // Copied: a listener run from a region's entry cannot change the list under the walk.
    const std::vector<int> groups = HITBOX->collideTypes;
    // Listeners run during the walk may let go of this actor; the reference keeps it alive until
    // the move ends.
    auto keep = self();
    if (dx != 0) moveAlong(true, dx, groups, sweep);
    // The vertical walk starts from the x the first one reached, and is skipped if a listener tore
    // the actor down meanwhile.
    if (dy != 0 && !destroyed) moveAlong(false, dy, groups, sweep);
    refreshCollisionCorner();
    // Nothing reads the actors hit once the move is over; holding them would tie actors together.
    clearCollidedList();
}

void Actor::moveAlong(bool horizontal, double distance, const std::vector<int>& groups, bool sweep)
{
    // A reference to the real coordinate: trials change it briefly, but each has put it back
    // before the walk reads or advances it.
    double& position = horizontal ? realX : realY;
    auto testAt = [&](int pixel) {
        for (int group : groups) {
            if (group == physics::REGION_ID) continue;
            if (horizontal) {
                collideInto(group, pixel, realY, collidedActors);
            } else {
                collideInto(group, realX, pixel, collidedActors);
            }
        }
    };
    clearCollidedList();
    // Without sweep the end pixel is tested first, and a free one is taken in a single jump. A hit
    // there only starts the walk below, which finds where the actor must stop.
    if (!sweep) {
        testAt(targetPixel(position, distance));
        if (collidedActors.empty()) {
            position += distance;
            return;
        }
        collidedActors.clear();
    }
    listChecked = 0;
    double remaining = distance;
    while (remaining != 0) {
        // Whole pixels first, the fraction last.
        const double step = std::clamp(remaining, -1.0, 1.0);
        const int pixel = targetPixel(position, step);
        // Regions are handled before the blocking test, so a region reached at the same pixel as a
        // wall still gets the actor.
        if (auto region = horizontal ? collide(physics::REGION_ID, pixel, realY) : collide(physics::REGION_ID, realX, pixel)) {
            region->addActor(*this);
        }
        const size_t before = collidedActors.size();
        testAt(pixel);
        // Only hits new at this pixel need records; non-solid ones from earlier pixels are already
        // filed and do not stop the walk.
        if (collidedActors.size() > before && collidedActors.back()) {
            auto c = getAllCollisionInfo(horizontal ? step : 0, horizontal ? 0 : step);
            if (c && c->solidCollision) {
                (horizontal ? xSpeed : ySpeed) = 0;
                if (c->useBounds) {
                    const double start = horizontal ? c->bounds.x : c->bounds.y;
                    const double size = horizontal ? c->bounds.width : c->bounds.height;
                    if (step > 0) {
                        // A 33 wide actor with no matching hitbox, moving right into bounds
                        // starting at 100, lands at 100 - ceil(16.5) = 83. Rounding up keeps it
                        // out of the bounds; moving the other way, the floor may leave it up to a
                        // pixel inside.
                        position = start - std::ceil(adjustBy(horizontal, true));
                    } else {
                        position = start + size + std::floor(adjustBy(horizontal, false));
                    }
                }
                return;
            }
        }
        position += step;
        remaining -= step;
    }
}

// From the centre to the far edge (or from the near edge to the centre) of the box that hit,
// for placing the actor flush against what it hit.
double Actor::adjustBy(bool horizontal, bool farSide) const
{
    const double size = horizontal ? cacheWidth : cacheHeight;
    const auto* box = _mask ? dynamic_cast<const collision::Hitbox*>(_mask->lastCheckedMask) : nullptr;
    // With no hitbox to measure, the whole cached box is used, half on each side of the centre.
    if (box == nullptr) return size / 2;
    const double start = horizontal ? box->x() : box->y();
    const double extent = horizontal ? box->width() : box->height();
    // For a size of 32 and a box from 4 to 28, both sides give 12, so the margin around the box
    // does not hold the actor away.
    return farSide ? start + extent - size / 2 : size / 2 - start;
}

double Actor::adjustByWidth(bool rightSide) const { return adjustBy(true, rightSide); }
double Actor::adjustByHeight(bool bottomSide) const { return adjustBy(false, bottomSide); }

std::shared_ptr<actor::Collision> Actor::getAllCollisionInfo(double dx, double dy)
{
    std::shared_ptr<actor::Collision> result;
    // Starts at the first actor not yet handled, so repeated calls in one walk never file an actor
    // twice. The last solid record is returned, or null if none was solid.
    while (listChecked < static_cast<int32_t>(collidedActors.size())) {
        std::shared_ptr<Actor> other = collidedActors[static_cast<size_t>(listChecked)];
        listChecked += 1;
        if (!other) continue;
        // Later tests may have changed colMask since this actor was hit, so it is set again before
        // the record reads it.
        colMask = other->_mask;
        if (other->isRegion) {
            // A region only learns that the actor is inside; no record is filed for it.
            other->addActor(*this);
            continue;
        }
        std::shared_ptr<actor::Collision> c = actor::Collision::get();
        fillCollisionInfo(*c, other, dx, dy);
        addCollision(c);
        // Unless the record is already linked, the other actor gets a counterpart filled by
        // switchData, so both sides hold the contact.
        if (c->linkedCollision.expired()) {
            std::shared_ptr<actor::Collision> partner = actor::Collision::get();
            c->switchData(partner);
            other->addCollision(partner);
        }
        if (c->solidCollision) result = c;
    }
    return result;
}

void Actor::fillCollisionInfo(actor::Collision& c, const std::shared_ptr<Actor>& other, double dx, double dy)
{
    if (other->isRegion) {
        other->addActor(*this);
        return;
    }
    c.thisActor = c.actorA = this;
    c.otherActor = c.actorB = other.get();
    c.maskA = _mask.get();
    c.maskB = colMask.get();
    c.solidCollision = c.maskA != nullptr && c.maskB != nullptr && c.maskA->solid && c.maskB->solid;
    // The mask last checked gives more exact groups than the actor does; without a mask the
    // actors' own groups are used.
    const collision::Mask* checked = _mask && _mask->lastCheckedMask ? _mask->lastCheckedMask : _mask.get();
    c.groupA = checked ? checked->groupID : groupID;
    c.groupB = checked ? checked->lastColID : other->getGroupID();
    bool sensorResponse = false;
    bool responseFound = false;
    if (const std::string* response = actor::Collision::responseFor(getGroupID(), other->getGroupID())) {
        responseFound = true;
        sensorResponse = *response == "sensor";
        // A response set for the two groups overrides the masks: anything but "sensor" makes the
        // contact solid, even where a mask is missing.
        c.solidCollision = !sensorResponse;
    }
    if (colMask) {
        c.useBounds = true;
        c.bounds = colMask->lastBounds;
    }
    const bool terrain = other->ID == TERRAIN_ACTOR_ID;
    if (dx != 0) {
        // Terrain is judged by the direction of travel and other actors by comparing corners.
        // Moving right into terrain therefore sets thisFromRight whatever its colX is.
        const bool before = terrain ? dx < 0 : other->colX < colX;
        const bool after = terrain ? dx > 0 : other->colX > colX;
        c.thisFromLeft = before;
        c.thisFromRight = after;
        c.otherFromLeft = !before;
        c.otherFromRight = !after;
        // The walk moves on one axis at a time, so flags of the other axis are cleared.
        c.thisFromTop = c.thisFromBottom = c.otherFromTop = c.otherFromBottom = false;
    }
    if (dy != 0) {
        const bool before = terrain ? dy < 0 : other->colY < colY;
        const bool after = terrain ? dy > 0 : other->colY > colY;
        c.thisFromTop = before;
        c.thisFromBottom = after;
        c.otherFromTop = !before;
        c.otherFromBottom = !after;
        c.thisFromLeft = c.thisFromRight = c.otherFromLeft = c.otherFromRight = false;
    }
    c.thisCollidedWithActor = c.otherCollidedWithActor = true;
    c.thisCollidedWithTile = terrain;
    c.otherCollidedWithTile = ID == TERRAIN_ACTOR_ID;
    c.thisCollidedWithTerrain = c.otherCollidedWithTerrain = false;
    c.thisCollidedWithSensor = responseFound ? sensorResponse : (c.maskB == nullptr || !c.maskB->solid);
    c.otherCollidedWithSensor = c.maskA == nullptr || !c.maskA->solid;
}

} // namespace zorvane::models
