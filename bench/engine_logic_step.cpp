// 300 physics crates on a ground outline, stepped by the engine's logic step and, in the same
// run, the same bodies stepped by the bare library; prints engine time / library time.
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "physics/World.h"
#include "platform/display/Stage.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineReset.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"

namespace {

constexpr int CRATES = 300;
constexpr int STEPS = 300;
constexpr int ROUNDS = 5;

class BenchRoot : public zorvane::EngineRoot {
public:
    void initScreen(bool) override {}
    double viewWidth() const override { return 960; }
    double viewHeight() const override { return 640; }
};

tools::builder::Game crates()
{
    namespace builder = tools::builder;
    builder::Game game;
    game.cgroups.push_back({.group1 = 3, .group2 = 3});
    game.cgroups.push_back({.group1 = 3, .group2 = 1});
    builder::Sprite& sprite = game.sprites.emplace_back();
    sprite.id = 10;
    sprite.name = "Crate";
    sprite.atlasID = -1;
    sprite.animations.push_back({.id = 0, .name = "Idle", .width = 16, .height = 16, .durations = {100},
                                 .shapes = {{.id = 0, .shape = builder::Shape::box(0, 0, 16, 16), .groupID = -1000}}});
    builder::ActorType& type = game.actorTypes.emplace_back();
    type.id = 1;
    type.name = "Crate";
    type.atlasID = -1;
    type.sprite = 10;
    type.bodyType = 2;
    type.groupID = 3;
    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.width = 960;
    scene.height = 640;
    scene.gravityY = 10;
    scene.layers.push_back({.id = 0, .name = "Main", .order = 0});
    scene.terrain.push_back({.position = {0, 608}, .points = {{0, 0}, {960, 0}, {960, 32}, {0, 32}}});
    for (int i = 0; i < CRATES; ++i) {
        scene.actors.push_back({.aid = i, .type = 1, .x = 40 + (i % 30) * 29, .y = 40 + (i / 30) * 40, .layer = 0,
                                .orderInLayer = i, .groupID = 3});
    }
    return game;
}

// The bodies of the engine's world, copied into a bare library world.
std::unique_ptr<b2World> copyOf(b2World& source)
{
    auto copy = std::make_unique<b2World>(source.GetGravity());
    copy->SetAllowSleeping(false);
    copy->SetContinuousPhysics(false);
    for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.fixedRotation = body->IsFixedRotation();
        b2Body* made = copy->CreateBody(&def);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            made->CreateFixture(&fixture);
        }
    }
    return copy;
}

double seconds(auto&& run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const auto folder = std::filesystem::temp_directory_path() / "engine_logic_step_bench";
    std::filesystem::remove_all(folder);
    if (auto error = tools::builder::writeAssetFolder(crates(), folder / "assets", {.scales = {{"1x", 1}}})) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    double engineBest = 1e9;
    double rawBest = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        zorvane::resetEngineStatics();
        zorvane::io::Assets::setRoot(folder.string());
        zorvane::Engine::IMG_BASE = "1x";
        zorvane::Config::initSceneID = 1;
        auto stage = platform::display::Stage::create(960, 640);
        zorvane::Engine::stage = stage;
        auto root = std::make_shared<BenchRoot>();
        stage->addChild(root);
        auto engine = zorvane::Engine::create(root);
        auto raw = copyOf(engine->world->box2d());
        engineBest = std::min(engineBest, seconds([&] { engine->update(zorvane::Engine::STEP_SIZE); }));
        rawBest = std::min(rawBest, seconds([&] {
                               raw->Step(physics::STEP_SECONDS, 3, 3);
                               raw->ClearForces();
                           }));
        engine.reset();
        stage->removeChild(root);
    }
    zorvane::resetEngineStatics();
    std::filesystem::remove_all(folder);
    std::printf("engine_logic_step_ratio %.2f\n", engineBest / rawBest);
    return 0;
}
