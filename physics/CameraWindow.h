#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace physics {

// The screen bounds in world metres (y grows downward, as on screen). Doubles, so the
// engine's pixel arithmetic reaches the window tests unrounded.
struct ScreenBounds {
    double lowerX = 0.0;
    double lowerY = 0.0;
    double upperX = 0.0;
    double upperY = 0.0;
};

// A body's camera box: position + origin to position + origin + size, ignoring the angle.
struct CameraBox {
    double left;
    double top;
    double right;
    double bottom;
};

CameraBox cameraBoxOf(const b2Body& body);
// Edges included. A coordinate that is not a number meets nothing.
bool meets(const CameraBox& box, const ScreenBounds& bounds);
// Each comparison strict; a coordinate that is not a number is never outside either.
bool liesOutside(const CameraBox& box, const ScreenBounds& bounds);

// The engine's rules around the library's step, which offers no hook into its solver. Before
// the step the bodies are walked in list order, as the library seeds its islands: a parked body
// the window reaches again is enabled and woken; a simulated body marks everything the library's
// island search would reach from it; a body outside the window is parked (asleep and disabled)
// unless an earlier body marked it. Paused bodies that no simulated body reaches are held asleep
// for the step and get their velocity back afterwards.
class CameraWindow {
public:
    // Outside the library's lock only: enabling and disabling bodies changes the broad phase.
    void beforeStep(b2World& world, const ScreenBounds* bounds);
    void afterStep();
    // The bodies this step's pass enabled again; valid until the next pass.
    const std::vector<b2Body*>& reactivated() const { return reactivatedBodies; }

private:
    struct Held {
        b2Body* body; // owned by the world; held only across one step
        b2Vec2 linearVelocity;
        float angularVelocity;
    };
    std::vector<Held> held;
    std::vector<b2Body*> reactivatedBodies;
    std::vector<b2Body*> stack; // scratch for the search, kept to avoid a per-step allocation
    // Bodies made around the World have no extras to carry the mark.
    std::vector<const b2Body*> markedBare;
    uint32_t pass = 0;

    bool isMarked(const b2Body* body) const;
    // Whether the body was unmarked until now.
    bool mark(b2Body* body);
    void markIsland(b2Body* seed);
};

} // namespace physics
