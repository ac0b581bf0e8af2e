// The actor pass of the logic step over 1,000 simple-mode and 300 physics actors: each actor's
// update (motion, change detection, animation) after a physics step; prints the mean time per
// actor update.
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
#include "zorvane/models/Actor.h"

namespace {

constexpr int SIMPLE = 1000;
constexpr int PHYSICAL = 300;
constexpr int STEPS = 200;
constexpr int ROUNDS = 5;

// Reports a view the same size as the 960 x 640 stage made in main and the scene built below;
// screen setup is left empty.
class BenchRoot : public zorvane::EngineRoot {
public:
    void initScreen(bool) override {}
    double viewWidth() const override { return 960; }
    double viewHeight() const override { return 640; }
};

// Builds the game in memory: one sprite shared by two actor types that differ only in id, name and
// physics mode, and one scene that places both. main writes it out as an asset folder for the
// engine to load.
tools::builder::Game actors()
{
    namespace builder = tools::builder;
    builder::Game game;
    // The actor types and every placed actor use group 3, so this pair is the one that concerns
    // actors meeting each other.
    game.cgroups.push_back({.group1 = 3, .group2 = 3});
    game.cgroups.push_back({.group1 = 3, .group2 = 1});
    builder::Sprite& sprite = game.sprites.emplace_back();
    sprite.id = 10;
    sprite.name = "Crate";
    sprite.atlasID = -1;
    // The sheet is 64 wide with 4 frames across, so a frame is 16 x 16, the same size as its box
    // shape. Four frames of 50 give the animation part of the update something to advance.
    sprite.animations.push_back({.id = 0, .name = "Idle", .width = 64, .height = 16, .across = 4, .numFrames = 4,
                                 .durations = {50, 50, 50, 50},
                                 .shapes = {{.id = 0, .shape = builder::Shape::box(0, 0, 16, 16), .groupID = -1000}}});
    // Mode 0 becomes type 1 and mode 1 becomes type 2; the placements below refer to these ids, so
    // the two must change together.
    for (int mode : {0, 1}) {
        builder::ActorType& type = game.actorTypes.emplace_back();
        type.id = 1 + mode;
        type.name = mode == 0 ? "Crate" : "Mote";
        type.atlasID = -1;
        type.sprite = 10;
        type.bodyType = 2;
        type.groupID = 3;
        type.physicsMode = mode;
    }
    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.width = 960;
    scene.height = 640;
    scene.gravityY = 10;
    scene.layers.push_back({.id = 0, .name = "Main", .order = 0});
    // The floor spans the full width and runs from y 608 to 640, the bottom edge of the scene.
    scene.terrain.push_back({.position = {0, 608}, .points = {{0, 0}, {960, 0}, {960, 32}, {0, 32}}});
    // Physics actors fill 10 rows of 30: the last, i = 299, lands at x = 40 + 29 * 29 = 881 and y
    // = 40 + 9 * 40 = 400, above the floor.
    for (int i = 0; i < PHYSICAL; ++i) {
        scene.actors.push_back({.aid = i, .type = 1, .x = 40 + (i % 30) * 29, .y = 40 + (i / 30) * 40, .layer = 0,
                                .orderInLayer = i, .groupID = 3});
    }
    // Ids and layer order carry on from PHYSICAL so that they stay unique. The grid is 20 rows of
    // 50, ending at x = 931, y = 570.
    for (int i = 0; i < SIMPLE; ++i) {
        scene.actors.push_back({.aid = PHYSICAL + i, .type = 2, .x = (i % 50) * 19, .y = (i / 50) * 30, .layer = 0,
                                .orderInLayer = PHYSICAL + i, .groupID = 3});
    }
    return game;
}

} // namespace

int main()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const auto folder = std::filesystem::temp_directory_path() / "actor_update_bench";
    std::filesystem::remove_all(folder);
    if (auto error = tools::builder::writeAssetFolder(actors(), folder / "assets", {.scales = {{"1x", 1}}})) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    double best = 1e18;
    for (int round = 0; round < ROUNDS; ++round) {
        // The reset comes before the asset root, image base and first scene are set, since it
        // clears engine-wide state and each round has to set these up anew.
        zorvane::resetEngineStatics();
        zorvane::io::Assets::setRoot(folder.string());
        zorvane::Engine::IMG_BASE = "1x";
        zorvane::Config::initSceneID = 1;
        auto stage = platform::display::Stage::create(960, 640);
        zorvane::Engine::stage = stage;
        auto root = std::make_shared<BenchRoot>();
        stage->addChild(root);
        auto engine = zorvane::Engine::create(root);
        std::vector<zorvane::models::ActorPtr> all;
        engine->allActors.forEach([&](int32_t, const zorvane::models::ActorPtr& actor) {
            if (actor && !actor->isCamera) {
                // A speed on each actor gives its update motion to work out; the camera is skipped
                // because it is not one of the placed actors.
                actor->xSpeed = 3;
                all.push_back(actor);
            }
        });
        // A partly loaded scene would give a mean over a different mix of actors, so anything but
        // 1,300 stops the run.
        if (all.size() != SIMPLE + PHYSICAL) {
            std::fprintf(stderr, "expected %d actors, found %zu\n", SIMPLE + PHYSICAL, all.size());
            return 1;
        }
        std::chrono::duration<double, std::nano> pass{0};
        for (int step = 0; step < STEPS; ++step) {
            engine->world->step();
            engine->world->clearForces();
            // The clock starts after the physics step, so only the actor pass is counted.
            const auto start = std::chrono::steady_clock::now();
            for (const auto& actor : all) actor->innerUpdate(zorvane::Engine::STEP_SIZE, false);
            pass += std::chrono::steady_clock::now() - start;
        }
        // One round makes 200 * 1,300 = 260,000 updates; the lowest round mean is kept, which
        // damps noise from other load on the machine.
        best = std::min(best, pass.count() / (STEPS * static_cast<double>(all.size())));
        all.clear();
        engine.reset();
        stage->removeChild(root);
    }
    zorvane::resetEngineStatics();
    std::filesystem::remove_all(folder);
    std::printf("actor_update %.1f ns/actor\n", best);
    return 0;
}
