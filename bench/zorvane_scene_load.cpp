// Loading a scene's definition (its data file and raw tile-layer file, resources already
// decoded), as the engine does on every entry into the scene, for two scenes: the largest
// sample scene, in ms per load, and a large generated one (100 x 1000 tiles on two layers and
// 20,000 placed actors), in ms per MB of its two files. Each figure is the mean of several
// loads after one warm-up load.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "EngineBenchGame.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"

namespace {

namespace fs = std::filesystem;
namespace builder = tools::builder;

constexpr int32_t COLUMNS = 100;
constexpr int32_t ROWS = 1000;
constexpr int32_t ACTORS = 20000;

// A tileset of eight tiles (every other one solid), one actor type and one scene of the sizes
// above whose cells change tile every few cells, as a drawn level does.
builder::Game generatedGame()
{
    builder::Game game;
    builder::Tileset& tiles = bench::addTileset(game, 1, "Blocks", 4, 2);
    game.shapes.push_back({.id = 1, .points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    for (int16_t id = 0; id < 8; ++id) tiles.tiles.push_back({.id = id, .collision = id % 2 == 0 ? 1 : -1, .frames = id});
    bench::addActorType(game, 3, "Coin", 16, false);

    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.name = "Generated";
    scene.width = COLUMNS * 32;
    scene.height = ROWS * 32;
    for (int32_t layer = 0; layer < 2; ++layer) {
        scene.layers.push_back({.id = layer, .name = "Layer " + std::to_string(layer), .order = layer});
        builder::TileLayer& cells = scene.tileLayers.emplace_back();
        cells.layerID = layer;
        uint32_t seed = 12345u + static_cast<uint32_t>(layer);
        for (int32_t placed = 0; placed < COLUMNS * ROWS;) {
            seed = seed * 1664525u + 1013904223u;
            const int16_t length = static_cast<int16_t>(1 + (seed >> 28) % 4);
            const int16_t tile = static_cast<int16_t>((seed >> 20) % 9) - 1; // -1: an empty run
            cells.runs.push_back({.tileset = static_cast<int16_t>(tile < 0 ? -1 : 1), .tile = tile, .length = length});
            placed += length;
        }
    }
    for (int32_t i = 0; i < ACTORS; ++i) {
        scene.actors.push_back({.aid = i, .type = 3, .name = "Coin", .x = (i * 37) % scene.width,
                                .y = (i * 53) % scene.height, .layer = i % 2, .orderInLayer = i / 2, .groupID = 3});
    }
    return game;
}

// Opens the catalogue over the folder and returns the scene of that ID, or the largest.
std::shared_ptr<zorvane::models::Scene> openScene(const fs::path& root, std::optional<int32_t> id, double& megabytes)
{
    zorvane::models::GameModel::resetStatics();
    zorvane::Data::resetStatics();
    zorvane::io::Assets::setRoot(root.string());
    auto& model = zorvane::models::GameModel::get();
    model.loadScenes();
    std::shared_ptr<zorvane::models::Scene> chosen;
    uintmax_t chosenSize = 0;
    for (const auto& [sceneID, scene] : model.scenes) {
        std::error_code ignored;
        const uintmax_t size = fs::file_size(root / ("assets/data/scene-" + std::to_string(sceneID) + ".mbs"), ignored) +
                               fs::file_size(root / ("assets/data/scene-" + std::to_string(sceneID) + ".scn"), ignored);
        if ((id && sceneID == *id) || (!id && (!chosen || size > chosenSize))) {
            chosen = scene;
            chosenSize = size;
        }
    }
    megabytes = static_cast<double>(chosenSize) / (1024.0 * 1024.0);
    return chosen;
}

// Mean ms of one load after a warm-up load.
double timeLoads(zorvane::models::Scene& scene, int loads)
{
    scene.load();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < loads; ++i) {
        scene.unload();
        scene.load();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / loads;
}

} // namespace

int main()
{
    const fs::path base = fs::temp_directory_path() / ("bench-scene-load-" + std::to_string(::getpid()));
    const fs::path sampleRoot = base / "sample";
    const fs::path generatedRoot = base / "generated";
    std::string error;
    auto sample = builder::readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
    if (!sample) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const auto& [game, root] : {std::pair{*sample, sampleRoot}, std::pair{generatedGame(), generatedRoot}}) {
        if (auto failed = bench::writeBenchGame(game, root)) {
            std::fprintf(stderr, "%s\n", failed->c_str());
            return 1;
        }
    }
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    zorvane::Engine::IMG_BASE = "1x";

    double megabytes = 0;
    auto largest = openScene(sampleRoot, std::nullopt, megabytes);
    if (!largest) {
        std::fprintf(stderr, "the sample pack has no scenes\n");
        return 1;
    }
    const double sampleMs = timeLoads(*largest, 200);
    largest.reset();

    auto generated = openScene(generatedRoot, 1, megabytes);
    if (!generated || megabytes <= 0) {
        std::fprintf(stderr, "the generated scene was not written\n");
        return 1;
    }
    const double generatedMsPerMb = timeLoads(*generated, 30) / megabytes;
    generated.reset();

    zorvane::models::GameModel::resetStatics();
    zorvane::Data::resetStatics();
    fs::remove_all(base);
    std::printf("zorvane_scene_load_ms %.3f ms\n", sampleMs);
    std::printf("zorvane_scene_load_large_ms_per_mb %.3f ms/MB\n", generatedMsPerMb);
    return 0;
}
