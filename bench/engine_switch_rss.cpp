// Resident memory across 1,000 scene switches between two scenes of 300 crates each: the
// growth from the 100th switch (tables, pools and caches warm) to the 1,000th, in KiB.
#include <unistd.h>

#include <cstdio>

#include "EngineBenchGame.h"
#include "ResidentMemory.h"
#include "zorvane/lang/Trace.h"

int main()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    auto game = bench::busyGame(30, 20);
    auto second = game.scenes.front();
    second.id = 2;
    game.scenes.push_back(second);
    const auto folder = std::filesystem::temp_directory_path() / ("engine_switch_rss_" + std::to_string(::getpid()));
    if (auto error = bench::writeBenchGame(game, folder)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    double now = 0;
    zorvane::Engine::timer = [&now] { return now; };
    long warm = 0;
    long late = 0;
    {
        bench::BenchEngine run(folder);
        for (int i = 1; i <= 1000; ++i) {
            run.engine->switchScene(i % 2 == 0 ? 1 : 2);
            now += zorvane::Engine::STEP_SIZE;
            run.engine->onUpdate();
            if (i == 100) warm = bench::residentKiB();
        }
        late = bench::residentKiB();
    }
    const long growth = late - warm;
    zorvane::Engine::timer = nullptr;
    std::filesystem::remove_all(folder);
    std::printf("engine_switch_rss_growth %ld KiB\n", growth);
    return 0;
}
