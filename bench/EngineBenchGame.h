#pragma once

// The busy scene the engine benchmarks run: 300 dynamic crates over a tile layer of the given
// size whose bottom visible row is solid ground, in a 960 x 640 view, and the means to make an
// engine over it without a window.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "physics/World.h"
#include "platform/display/Stage.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineReset.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/io/Assets.h"

namespace bench {

inline constexpr int CRATES = 300;
inline constexpr int VIEW_WIDTH = 960;
inline constexpr int VIEW_HEIGHT = 640;

class BenchRoot : public zorvane::EngineRoot {
public:
    void initScreen(bool) override {}
    double viewWidth() const override { return VIEW_WIDTH; }
    double viewHeight() const override { return VIEW_HEIGHT; }
};

// A tileset of `across` x `down` tiles, outside any atlas.
inline tools::builder::Tileset& addTileset(tools::builder::Game& game, int32_t id, const std::string& name, int32_t across,
                                           int32_t down)
{
    tools::builder::Tileset& tiles = game.tilesets.emplace_back();
    tiles.id = id;
    tiles.name = name;
    tiles.atlasID = -1;
    tiles.across = across;
    tiles.down = down;
    return tiles;
}

// An actor type of a square look of `size` pixels (sprite ID id + 100), outside any atlas; with
// a body shape when `solid`.
inline tools::builder::ActorType& addActorType(tools::builder::Game& game, int32_t id, const std::string& name,
                                               int32_t size, bool solid)
{
    namespace builder = tools::builder;
    builder::Sprite& sprite = game.sprites.emplace_back();
    sprite.id = id + 100;
    sprite.name = name;
    sprite.atlasID = -1;
    builder::Animation& look = sprite.animations.emplace_back();
    look.name = "Idle";
    look.width = look.height = size;
    look.durations = {100};
    if (solid) look.shapes = {{.id = 0, .shape = builder::Shape::box(0, 0, size, size), .groupID = -1000}};
    builder::ActorType& type = game.actorTypes.emplace_back();
    type.id = id;
    type.name = name;
    type.atlasID = -1;
    type.sprite = sprite.id;
    return type;
}

// Crates of 16 x 16 pixels in rows above a ground row at y 608; the tile layer holds `columns`
// x `rows` tiles of 32 pixels: the ground row is solid tiles, the rest a pattern of plain tiles.
inline tools::builder::Game busyGame(int columns, int rows)
{
    namespace builder = tools::builder;
    builder::Game game;
    game.cgroups.push_back({.group1 = 3, .group2 = 3});
    game.cgroups.push_back({.group1 = 3, .group2 = 1});
    game.shapes.push_back({.id = 1, .points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    builder::Tileset& tiles = addTileset(game, 20, "Ground", 4, 1);
    tiles.tiles.push_back({.id = 0, .collision = 1, .frames = 0});
    for (int16_t id = 1; id < 4; ++id) tiles.tiles.push_back({.id = id, .frames = id});
    builder::ActorType& type = addActorType(game, 1, "Crate", 16, true);
    type.bodyType = 2;
    type.groupID = 3;

    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.width = columns * 32;
    scene.height = rows * 32;
    scene.gravityY = 10;
    scene.layers.push_back({.id = 0, .name = "Main", .order = 0});
    builder::TileLayer& cells = scene.tileLayers.emplace_back();
    cells.layerID = 0;
    const int groundRow = VIEW_HEIGHT / 32 - 1;
    // The physics mode takes its solid ground from the scene's terrain outlines, as the sample
    // scenes outline their solid tiles: the top of the ground row across the whole layer.
    scene.terrain.push_back({.position = {0, groundRow * 32.0},
                             .points = {{0, 0}, {columns * 32.0, 0}, {columns * 32.0, 32}, {0, 32}}});
    for (int row = 0; row < rows; ++row) {
        if (row == groundRow) {
            cells.runs.push_back({.tileset = 20, .tile = 0, .length = static_cast<int16_t>(columns)});
            continue;
        }
        for (int column = 0; column < columns; column += 4) {
            const int16_t tile = static_cast<int16_t>(1 + (row + column / 4) % 3);
            cells.runs.push_back({.tileset = 20, .tile = tile, .length = 2});
            cells.runs.push_back({.length = 2}); // empty cells
        }
    }
    for (int i = 0; i < CRATES; ++i) {
        scene.actors.push_back({.aid = i, .type = 1, .x = 40 + (i % 30) * 29, .y = 40 + (i / 30) * 40, .layer = 0,
                                .orderInLayer = i, .groupID = 3});
    }
    return game;
}

// Writes the game under a fresh folder; the reason when it cannot.
inline std::optional<std::string> writeBenchGame(const tools::builder::Game& game, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    return tools::builder::writeAssetFolder(game, folder / "assets", {.scales = {{"1x", 1}}});
}

// An engine over the game in `folder`, on a stage of its own, in the given first scene.
struct BenchEngine {
    platform::display::StagePtr stage;
    std::shared_ptr<BenchRoot> root = std::make_shared<BenchRoot>();
    std::shared_ptr<zorvane::Engine> engine;

    explicit BenchEngine(const std::filesystem::path& folder, int32_t sceneID = 1)
    {
        zorvane::resetEngineStatics();
        zorvane::io::Assets::setRoot(folder.string());
        zorvane::Engine::IMG_BASE = "1x";
        zorvane::Config::initSceneID = sceneID;
        stage = platform::display::Stage::create(VIEW_WIDTH, VIEW_HEIGHT);
        zorvane::Engine::stage = stage;
        stage->addChild(root);
        engine = zorvane::Engine::create(root);
    }
    ~BenchEngine()
    {
        engine.reset();
        stage->removeChild(root);
        zorvane::resetEngineStatics();
    }
};

// The bodies of a world, copied into a bare library world that steps them the same way: every
// setting that changes what the library computes goes along. The engine's group filter and
// contact listener stay behind; what they cost is part of the engine's step.
inline std::unique_ptr<b2World> copyOf(b2World& source)
{
    auto copy = std::make_unique<b2World>(source.GetGravity());
    copy->SetAllowSleeping(false);
    copy->SetContinuousPhysics(false);
    for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.awake = body->IsAwake();
        b2Body* made = copy->CreateBody(&def);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.filter = f->GetFilterData();
            fixture.isSensor = f->IsSensor();
            made->CreateFixture(&fixture);
        }
        b2MassData mass;
        body->GetMassData(&mass); // the engine may have set its own
        made->SetMassData(&mass);
    }
    return copy;
}

// Seconds for `count` runs.
inline double secondsFor(int count, auto&& run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The engine's logic step over the bodies of the game in `folder` against the bare library
// stepping a copy of the same bodies, in the same run: the best time of `rounds` rounds of
// `steps` steps each, engine / library.
inline double logicStepRatio(const std::filesystem::path& folder, int rounds, int steps)
{
    double engineBest = 1e9;
    double rawBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        BenchEngine run(folder);
        auto raw = copyOf(run.engine->world->box2d());
        engineBest = std::min(engineBest, secondsFor(steps, [&] { run.engine->update(zorvane::Engine::STEP_SIZE); }));
        rawBest = std::min(rawBest, secondsFor(steps, [&] {
                               raw->Step(physics::STEP_SECONDS, 3, 3);
                               raw->ClearForces();
                           }));
    }
    return engineBest / rawBest;
}

} // namespace bench
