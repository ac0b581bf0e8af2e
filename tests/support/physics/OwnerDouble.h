#pragma once

#include <functional>
#include <vector>

#include "physics/BodyOwner.h"
#include "physics/World.h"

namespace testing_support {

// A stand-in for the engine's actors and regions: keeps contact tables and, as a region,
// writes down who entered and left and runs onExit, as a script's exit handler would.
class OwnerDouble : public physics::BodyOwner {
public:
    explicit OwnerDouble(physics::OwnerKind kind = physics::OwnerKind::Actor) : kind(kind) {}

    physics::OwnerKind ownerKind() const override { return kind; }
    physics::ContactTables* contactTables() override { return &tables; }
    bool isRecycled() const override { return recycled; }
    void addActor(physics::BodyOwner& actor) override { entered.push_back(&actor); }
    void removeActor(physics::BodyOwner& actor) override {
        exited.push_back(&actor);
        if (onExit) onExit();
    }

    physics::OwnerKind kind;
    physics::ContactTables tables;
    bool recycled = false;
    std::vector<physics::BodyOwner*> entered;
    std::vector<physics::BodyOwner*> exited;
    std::function<void()> onExit;
};

// A body with one box fixture (half sizes in metres) owned by the given owner.
inline b2Body* makeBox(physics::World& world, physics::BodyOwner* owner, b2Vec2 position, b2Vec2 halfSize,
                       b2BodyType type = b2_dynamicBody, int group = physics::ACTOR_ID, bool sensor = false) {
    physics::BodyDef def;
    def.type = type;
    def.position = position;
    def.groupID = group;
    def.owner = owner;
    b2Body* body = world.createBody(def);
    b2PolygonShape shape;
    shape.SetAsBox(halfSize.x, halfSize.y);
    physics::FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.groupID = physics::INHERIT_ID;
    fixture.owner = owner;
    fixture.isSensor = sensor;
    world.createFixture(body, fixture);
    return body;
}

// Steps the world n engine steps, clearing forces after each as the engine does.
inline void stepWorld(physics::World& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.step();
        world.clearForces();
    }
}

} // namespace testing_support
