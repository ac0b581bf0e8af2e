/*
 * Decides before each world step which bodies the library may simulate, and restores the held ones
 * after it. beforeStep walks the body list once, using the camera box tests to wake or park bodies
 * and markIsland to record what each simulated body drags along. Marks carry the number of the
 * current pass, so old ones expire without being cleared. Each beforeStep needs its afterStep, or
 * the paused bodies stay asleep and their saved velocities are lost.
 */
#include "physics/CameraWindow.h"

#include <algorithm>

#include "physics/BodyExtras.h"

namespace physics {

CameraBox cameraBoxOf(const b2Body& body) {
    const b2Vec2& position = body.GetPosition();
    const BodyExtras* extras = extrasOf(&body);
    const double originX = extras != nullptr ? extras->origin.x : 0.0;
    const double originY = extras != nullptr ? extras->origin.y : 0.0;
    const double sizeX = extras != nullptr ? extras->size.x : 0.0;
    const double sizeY = extras != nullptr ? extras->size.y : 0.0;
    // Position (10, 5) with origin (-1, -1) and size (2, 3) gives left 9, top 4, right 11, bottom
    // 7.
    const double left = double(position.x) + originX;
    const double top = double(position.y) + originY;
    return {left, top, left + sizeX, top + sizeY};
}

bool meets(const CameraBox& box, const ScreenBounds& bounds) {
    return box.right >= bounds.lowerX && box.bottom >= bounds.lowerY && box.left <= bounds.upperX &&
           box.top <= bounds.upperY;
}

bool liesOutside(const CameraBox& box, const ScreenBounds& bounds) {
    return box.right < bounds.lowerX || box.bottom < bounds.lowerY || box.left > bounds.upperX ||
           box.top > bounds.upperY;
}

void CameraWindow::beforeStep(b2World& world, const ScreenBounds* bounds) {
    held.clear();
    reactivatedBodies.clear();
    markedBare.clear();
    // The counter wraps to 1 rather than 0, because 0 in islandMark means the body was never
    // reached.
    pass = pass == UINT32_MAX ? 1 : pass + 1;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const BodyExtras* extras = extrasOf(body);
        if (extras != nullptr && extras->pooled) continue;
        // Part of an earlier body's island: the library solves it there, untested.
        if (isMarked(body)) continue;
        const bool always = extras != nullptr && (extras->flags & e_alwaysActiveFlag) != 0;
        const bool paused = extras != nullptr && (extras->flags & e_pausedFlag) != 0;
        if (!body->IsEnabled()) {
            // Without bounds nothing is enabled or parked. An always-active body that is disabled
            // also stays so, since the window does not govern it.
            if (bounds == nullptr || always || !meets(cameraBoxOf(*body), *bounds)) continue;
            body->SetEnabled(true);
            // Parking put the body to sleep, and the awake test below would skip it if it were
            // only enabled.
            body->SetAwake(true);
            reactivatedBodies.push_back(body);
        }
        if (!body->IsAwake() || body->GetType() == b2_staticBody) continue;
        if (paused) {
            // Velocities are saved now because putting a body to sleep zeroes them. It seeds no
            // island, so it does not keep its neighbours simulated.
            held.push_back({body, body->GetLinearVelocity(), body->GetAngularVelocity()});
            continue;
        }
        if (bounds != nullptr && !always && liesOutside(cameraBoxOf(*body), *bounds)) {
            body->SetAwake(false); // zeroes velocities, force and torque
            body->SetEnabled(false); // ends its touching contacts through the listener
            continue;
        }
        markIsland(body);
    }
    // A paused body that some island reaches, before or after it in the list, moves with it.
    std::erase_if(held, [this](const Held& h) { return isMarked(h.body); });
    // Sleeping waits until the whole list is walked, since a body reached by a later island must
    // keep its velocity.
    for (const Held& h : held) h.body->SetAwake(false);
}

void CameraWindow::afterStep() {
    for (const Held& h : held) {
        if (h.body->IsAwake()) continue; // another island took it along
        // The velocity setters wake a body only for a nonzero value, so one held at rest needs
        // this explicit wake.
        h.body->SetAwake(true);
        h.body->SetLinearVelocity(h.linearVelocity);
        h.body->SetAngularVelocity(h.angularVelocity);
    }
    held.clear();
}

bool CameraWindow::isMarked(const b2Body* body) const {
    if (const BodyExtras* extras = extrasOf(body)) return extras->islandMark == pass;
    return std::find(markedBare.begin(), markedBare.end(), body) != markedBare.end();
}

bool CameraWindow::mark(b2Body* body) {
    if (isMarked(body)) return false;
    if (BodyExtras* extras = extrasOf(body)) {
        extras->islandMark = pass;
    } else {
        markedBare.push_back(body);
    }
    return true;
}

// What the library's island search reaches from a seed: touching, enabled, non-sensor contacts
// and joints to enabled bodies, never continuing through static bodies.
void CameraWindow::markIsland(b2Body* seed) {
    mark(seed);
    stack.assign(1, seed);
    while (!stack.empty()) {
        b2Body* body = stack.back();
        stack.pop_back();
        // Two crates on one ground body stay separate islands: the ground is marked, but its
        // contacts are not followed from one crate to the other.
        if (body->GetType() == b2_staticBody) continue;
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsEnabled() || !contact->IsTouching()) continue;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
            // mark succeeds once per body and pass, so each body is pushed at most once and loops
            // of contacts end.
            if (mark(edge->other)) stack.push_back(edge->other);
        }
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
            // Disabling a body destroys its contacts but keeps its joints, so only joints need the
            // enabled test.
            if (edge->other->IsEnabled() && mark(edge->other)) stack.push_back(edge->other);
        }
    }
}

} // namespace physics
