/*
 * Builds a sliding joint as one of two library joints, depending on whether either body has fixed
 * rotation. The prismatic joint carries its own motor, while the wheel joint's motor is registered
 * with the World, which applies it at each step.
 */
#include "physics/Joints.h"

#include "physics/World.h"

namespace physics {

b2Joint* createSlidingJoint(World& world, b2Body* bodyA, b2Body* bodyB, const SlidingJointSetup& setup) {
    // The default definition has no bodies, so createJoint traces a refusal and returns null.
    if (bodyA == nullptr || bodyB == nullptr) return world.createJoint(b2PrismaticJointDef());
    b2Vec2 axis = setup.axis;
    // Normalize returns 0 for a vector too short to have a direction; the x axis then stands in.
    if (axis.Normalize() == 0.0f) axis.Set(1.0f, 0.0f);
    if (bodyA->IsFixedRotation() || bodyB->IsFixedRotation()) {
        b2PrismaticJointDef def;
        def.Initialize(bodyA, bodyB, setup.anchor, axis);
        def.enableLimit = setup.enableLimit;
        def.lowerTranslation = setup.lowerTranslation;
        def.upperTranslation = setup.upperTranslation;
        def.enableMotor = setup.enableMotor;
        def.maxMotorForce = setup.maxMotorForce;
        def.motorSpeed = setup.motorSpeed;
        def.collideConnected = setup.collideConnected;
        return world.createJoint(def);
    }
    b2WheelJointDef def;
    def.Initialize(bodyA, bodyB, setup.anchor, axis);
    def.enableLimit = setup.enableLimit;
    def.lowerTranslation = setup.lowerTranslation;
    def.upperTranslation = setup.upperTranslation;
    // Zero stiffness and damping switch the wheel joint's spring off, leaving free travel between
    // the limits.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = setup.collideConnected;
    b2Joint* joint = world.createJoint(def);
    // The world may refuse the joint, and a motor entry must point to a live one.
    if (joint != nullptr && setup.enableMotor) {
        world.addLineMotor(*static_cast<b2WheelJoint*>(joint), setup.motorSpeed, setup.maxMotorForce);
    }
    return joint;
}

} // namespace physics
