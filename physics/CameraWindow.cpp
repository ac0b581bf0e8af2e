#include "physics/CameraWindow.h"

#include <algorithm>

#include "physics/BodyExtras.h"

namespace physics {

namespace {

bool isSimulatedSeed(const b2Body& body) {
    return body.IsAwake() && body.IsEnabled() && body.GetType() != b2_staticBody && !isPaused(body);
}

} // namespace

CameraBox cameraBoxOf(const b2Body& body) {
    const b2Vec2& position = body.GetPosition();
    const BodyExtras* extras = extrasOf(&body);
    const double originX = extras != nullptr ? extras->origin.x : 0.0;
    const double originY = extras != nullptr ? extras->origin.y : 0.0;
    const double sizeX = extras != nullptr ? extras->size.x : 0.0;
    const double sizeY = extras != nullptr ? extras->size.y : 0.0;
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
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const BodyExtras* extras = extrasOf(body);
        if (extras != nullptr && extras->pooled) continue;
        const bool always = extras != nullptr && (extras->flags & e_alwaysActiveFlag) != 0;
        const bool paused = extras != nullptr && (extras->flags & e_pausedFlag) != 0;
        if (bounds != nullptr && !always) {
            if (!body->IsEnabled()) {
                if (meets(cameraBoxOf(*body), *bounds)) {
                    body->SetEnabled(true);
                    body->SetAwake(true);
                }
            } else if (body->IsAwake() && !paused && body->GetType() != b2_staticBody &&
                       liesOutside(cameraBoxOf(*body), *bounds)) {
                body->SetAwake(false); // zeroes velocities, force and torque
                body->SetEnabled(false); // ends its touching contacts through the listener
                continue;
            }
        }
        if (paused && body->IsAwake() && body->IsEnabled() && body->GetType() != b2_staticBody) {
            held.push_back({body, body->GetLinearVelocity(), body->GetAngularVelocity()});
        }
    }
    // Decided after the window pass so that parked bodies no longer count as simulated.
    std::erase_if(held, [this](const Held& h) { return joinsSimulatedIsland(h.body); });
    for (const Held& h : held) h.body->SetAwake(false);
}

void CameraWindow::afterStep() {
    for (const Held& h : held) {
        if (h.body->IsAwake()) continue; // another island took it along
        h.body->SetAwake(true);
        h.body->SetLinearVelocity(h.linearVelocity);
        h.body->SetAngularVelocity(h.angularVelocity);
    }
    held.clear();
}

// Whether the library would pull this body into the island of a simulated body: through
// touching, enabled, non-sensor contacts and through joints to enabled bodies, never
// continuing through static bodies.
bool CameraWindow::joinsSimulatedIsland(b2Body* paused) {
    stack.assign(1, paused);
    seen.assign(1, paused);
    auto push = [this](b2Body* other) {
        if (std::find(seen.begin(), seen.end(), other) != seen.end()) return;
        seen.push_back(other);
        stack.push_back(other);
    };
    while (!stack.empty()) {
        b2Body* body = stack.back();
        stack.pop_back();
        if (body != paused && isSimulatedSeed(*body)) return true;
        if (body->GetType() == b2_staticBody) continue;
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsEnabled() || !contact->IsTouching()) continue;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
            push(edge->other);
        }
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
            if (edge->other->IsEnabled()) push(edge->other);
        }
    }
    return false;
}

} // namespace physics
