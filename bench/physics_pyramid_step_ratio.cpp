// Steps a 40-row pyramid of boxes through the engine's world and through the bare library in
// the same run and prints how much longer the engine's step takes (1.00 = no overhead).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "physics/CollisionMatrix.h"
#include "physics/World.h"

namespace {

constexpr int ROWS = 40;
constexpr int STEPS = 300;
constexpr int ROUNDS = 5;

// Box centres of the pyramid, bottom row first; y grows downward as on screen.
template <class AddBox>
void buildPyramid(AddBox addBox) {
    const float half = 0.5f;
    for (int row = 0; row < ROWS; ++row) {
        const int count = ROWS - row;
        const float left = -count * half + half;
        for (int i = 0; i < count; ++i) addBox(b2Vec2(left + i * 1.0f, -half - row * 1.0f));
    }
}

double secondsOf(auto&& stepOnce) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) stepOnce();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double rawRun() {
    b2World world(b2Vec2(0.0f, 10.0f));
    world.SetAllowSleeping(false); // the engine's worlds never sleep
    world.SetContinuousPhysics(false);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({-40.0f, 0.0f}, {40.0f, 0.0f});
    ground->CreateFixture(&edge, 0.0f);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    buildPyramid([&](b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        world.CreateBody(&def)->CreateFixture(&box, 5.0f);
    });
    return secondsOf([&] {
        world.Step(physics::STEP_SECONDS, 3, 3);
        world.ClearForces();
    });
}

double engineRun() {
    physics::World world(b2Vec2(0.0f, 10.0f));
    world.setScreenBounds({-40.0, -48.0, 40.0, 1.0});
    physics::BodyDef groundDef;
    groundDef.groupID = physics::TERRAIN_ID;
    b2Body* ground = world.createBody(groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({-40.0f, 0.0f}, {40.0f, 0.0f});
    physics::FixtureDef groundFixture;
    groundFixture.shape = &edge;
    groundFixture.groupID = physics::INHERIT_ID;
    world.createFixture(ground, groundFixture);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    buildPyramid([&](b2Vec2 at) {
        physics::BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        b2Body* body = world.createBody(def);
        physics::setCameraBox(*body, {-0.5f, -0.5f}, {1.0f, 1.0f});
        physics::FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 5.0f;
        fixture.groupID = physics::INHERIT_ID;
        world.createFixture(body, fixture);
    });
    return secondsOf([&] {
        world.step();
        world.clearForces();
    });
}

} // namespace

int main() {
    const std::pair<int, int> pairs[] = {{physics::ACTOR_ID, physics::TERRAIN_ID}, {physics::ACTOR_ID, physics::ACTOR_ID}};
    physics::CollisionMatrix::install(physics::CollisionMatrix(4, pairs));
    double raw = 1e30;
    double engine = 1e30;
    // Alternating rounds, best of each, so drift in the machine's load hits both alike.
    for (int round = 0; round < ROUNDS; ++round) {
        raw = std::min(raw, rawRun());
        engine = std::min(engine, engineRun());
    }
    std::printf("physics_pyramid_step_ratio %.3f x\n", engine / raw);
    return 0;
}
