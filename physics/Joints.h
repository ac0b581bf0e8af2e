#pragma once

#include <box2d/box2d.h>

namespace physics {

class World;

// A joint that keeps bodyB on a line through the anchor along the axis (world metres), with
// an optional translation limit and a motor along the line.
struct SlidingJointSetup {
    b2Vec2 anchor{0.0f, 0.0f};
    b2Vec2 axis{1.0f, 0.0f};
    bool enableLimit = false;
    float lowerTranslation = 0.0f;
    float upperTranslation = 0.0f;
    bool enableMotor = false;
    float maxMotorForce = 0.0f; // newtons
    float motorSpeed = 0.0f;    // metres per second
    bool collideConnected = false;
};

// The library has no line joint: where either body cannot rotate, a prismatic joint does the
// same; otherwise a wheel joint without a spring keeps rotation free, and its motor along the
// line is applied by the World before each step (the wheel joint's own motor turns the wheel).
b2Joint* createSlidingJoint(World& world, b2Body* bodyA, b2Body* bodyB, const SlidingJointSetup& setup);

} // namespace physics
