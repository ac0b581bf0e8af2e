// Loading the definition of the largest sample scene (its data file and raw tile-layer file,
// resources already decoded), as the engine does on every entry into the scene. The figure is
// the mean of 200 loads after one warm-up load.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "tools/builder/AssetFolder.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"

int main()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench-scene-load-" + std::to_string(::getpid()));
    std::string error;
    auto game = tools::builder::readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    tools::builder::AssetFolderOptions options;
    options.scales = {{"1x", 1}};
    if (auto failed = tools::builder::writeAssetFolder(*game, root / "assets", options)) {
        std::fprintf(stderr, "%s\n", failed->c_str());
        return 1;
    }
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    zorvane::io::Assets::setRoot(root.string());
    zorvane::Engine::IMG_BASE = "1x";

    auto& model = zorvane::models::GameModel::get();
    model.loadScenes();
    std::shared_ptr<zorvane::models::Scene> largest;
    uintmax_t largestSize = 0;
    for (const auto& [id, scene] : model.scenes) {
        const fs::path file = root / ("assets/data/scene-" + std::to_string(id) + ".mbs");
        std::error_code ignored;
        const uintmax_t size = fs::file_size(file, ignored);
        if (!largest || size > largestSize) {
            largest = scene;
            largestSize = size;
        }
    }
    if (!largest) {
        std::fprintf(stderr, "the sample pack has no scenes\n");
        return 1;
    }
    largest->load();
    constexpr int LOADS = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < LOADS; ++i) {
        largest->unload();
        largest->load();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / LOADS;
    largest.reset();
    zorvane::models::GameModel::resetStatics();
    zorvane::Data::resetStatics();
    fs::remove_all(root);
    std::printf("zorvane_scene_load_ms %.3f ms\n", ms);
    return 0;
}
