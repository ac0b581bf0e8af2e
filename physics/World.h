#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "physics/BodyExtras.h"
#include "physics/CameraWindow.h"
#include "physics/ChangeQueue.h"
#include "physics/ContactBook.h"

namespace physics {

// The engine's physics step, seconds. The pixels per metre are the engine's physics scale.
inline constexpr float STEP_SECONDS = 0.01f;

// One scene's physics world: the library's world with the engine's group filter, contact
// bookkeeping and camera window. Every change the library would assert on while it steps
// (inside a contact callback) is refused here with a trace instead, so no script can abort
// the program. Bodies and fixtures must be made and destroyed through this class: it owns
// their engine extras. Destroying the world reports no contact ends: the owners' contact
// tables go with the scene that goes with the world.
//
// Outside the step, destroying, disabling or pooling a body, changing its type and destroying
// a fixture end contacts at once, and the owners' end handlers run in the middle of the change.
// Such a change asked for from there, and enabling or relinking a body, is accepted (those that
// answer say true) and made when the change in progress returns, in the order asked, unless its
// body or fixture is gone by then; adding a fixture or joint to the body being changed, and stepping, are refused
// with a trace. The step's window pass counts as a change until the step is over.
class World {
public:
    // Sleeping is off (the camera window parks bodies instead). Switches the process-wide
    // continuous physics off and warm starting on.
    explicit World(b2Vec2 gravity);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    b2World& box2d() { return *world; }
    bool isLocked() const { return world->IsLocked(); }

    b2Body* createBody(const BodyDef& def);
    void destroyBody(b2Body* body);
    b2Fixture* createFixture(b2Body* body, const FixtureDef& def);
    // Definition defaults (group 3, no owner) with this shape and density.
    b2Fixture* createFixture2(b2Body* body, const b2Shape& shape, float density = 0.0f);
    void destroyFixture(b2Fixture* fixture);

    // Library operations that assert while the world steps, checked first. Each returns
    // whether it acted.
    bool setActive(b2Body* body, bool active);
    bool setType(b2Body* body, b2BodyType type);
    bool setTransform(b2Body* body, b2Vec2 position, float angle);
    bool setMassData(b2Body* body, const b2MassData& data);
    // Moves the transform only: proxies follow at the end of the next step for an awake body.
    bool setPositionFast(b2Body* body, b2Vec2 position);
    // Engine damping (see libraryDamping).
    void setLinearDamping(b2Body& body, float damping);
    void setAngularDamping(b2Body& body, float damping);

    // The joint with the engine's id (0 until set). Null while locked or for a bad definition.
    b2Joint* createJoint(const b2JointDef& def);
    // False (with a trace) while locked: the joint stays.
    bool destroyJoint(b2Joint* joint);
    // Told of every joint that goes, by destroyJoint or with one of its bodies, just before the
    // library frees it: whoever keeps joint pointers drops them here. Not called when the whole
    // world goes.
    void setJointGone(std::function<void(b2Joint&)> gone) { jointGone = std::move(gone); }
    // A static body at the origin for joints with no second actor.
    b2Body* groundBody() { return ground; }
    // A motor along a wheel joint's line (the library's wheel motor turns the wheel instead),
    // applied before each step; it ends with its joint.
    void addLineMotor(b2WheelJoint& joint, float speed, float maxForce);
    struct LineMotor {
        b2WheelJoint* joint; // owned by the library's world; dropped before the joint goes
        float speed;         // metres per second along the axis
        float maxForce;      // newtons
    };
    // The line motor of the joint, or none.
    std::optional<LineMotor> lineMotorOf(const b2Joint& joint) const;

    // The screen bounds, kept by the world: the engine moves the window by writing into the
    // box that screenBounds() returns. Until set, no body is parked or re-activated.
    void setScreenBounds(const ScreenBounds& bounds);
    ScreenBounds* screenBounds() { return bounds ? &*bounds : nullptr; }

    // The library's step between the engine's camera-window passes.
    void step(float dt = STEP_SECONDS, int velocityIterations = 3, int positionIterations = 3);
    void clearForces() { world->ClearForces(); }

    // The actor pool's bodies: out of play (disabled, asleep and skipped by every pass and by
    // bodies()) until relinked. The library keeps them in its list.
    bool unlinkBody(b2Body* body);
    bool relinkBody(b2Body* body);
    int bodyCount() const;

    // Process-wide solver switches, applied to every world at its next step.
    static bool continuousPhysics; // off with every new world; bullets and scripts switch it on
    static bool warmStarting;
    static void resetStatics();

    const ContactBook& contactBook() const { return contacts; }

private:
    std::unique_ptr<b2World> world;
    ContactBook contacts;
    ChangeQueue changes;
    CameraWindow window;
    std::optional<ScreenBounds> bounds;
    b2Body* ground = nullptr; // owned by the library's world
    int pooledCount = 0;
    std::vector<LineMotor> lineMotors;
    std::function<void(b2Joint&)> jointGone;

    // The library reports here the joints it destroys with a body.
    class JointWatch : public b2DestructionListener {
    public:
        explicit JointWatch(World& world) : world(world) {}
        void SayGoodbye(b2Joint* joint) override { world.forgetJoint(*joint); }
        void SayGoodbye(b2Fixture*) override {}

    private:
        World& world; // owns this watch
    };
    JointWatch jointWatch{*this};

    void driveLineMotors(float dt);
    // The joint is about to be freed: its motor and every outside pointer to it go.
    void forgetJoint(b2Joint& joint);

    bool refuseWhileLocked(const char* operation) const;
    void freeExtras(b2Body* body);
};

} // namespace physics
