// Entering scene 28 of the sample pack: the engine's scene load (data, layers, terrain,
// regions, placed actors with their bodies, joints and behaviours) after the clean-up of the
// previous entry, as a scene switch does it. Mean ms of 100 entries after one warm-up entry.
#include <cstdio>
#include <unistd.h>

#include "EngineBenchGame.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Scene.h"

int main()
{
    namespace fs = std::filesystem;
    std::string error;
    auto sample = tools::builder::readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
    if (!sample) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / ("engine-scene-load-" + std::to_string(::getpid()));
    if (auto failed = bench::writeBenchGame(*sample, folder)) {
        std::fprintf(stderr, "%s\n", failed->c_str());
        return 1;
    }
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    constexpr int ENTRIES = 100;
    double ms = 0;
    {
        bench::BenchEngine run(folder, 28);
        auto enter = [&] {
            run.engine->cleanup();
            run.engine->loadScene(28);
        };
        enter();
        ms = bench::secondsFor(ENTRIES, enter) * 1000.0 / ENTRIES;
        if (!run.engine->scene || run.engine->scene->ID != 28) {
            std::fprintf(stderr, "scene 28 did not load\n");
            return 1;
        }
    }
    fs::remove_all(folder);
    std::printf("engine_scene_load_ms %.3f ms\n", ms);
    return 0;
}
