// The engine's logic step alone over the busy scene of the other engine benchmarks (300 crates
// over a tile layer): the best time per step of several rounds. The same program built natively
// and compiled to WebAssembly is run by tools/web-measure-step.sh, which prints how much longer a
// step takes in WebAssembly. The game is written under the folder given as the argument (a
// temporary one when there is none) by the native build; the WebAssembly build reads it there,
// as the data builder is not built for the browser.
#include <cstdio>
#include <filesystem>

#include "EngineBenchGame.h"
#include "zorvane/lang/Trace.h"

namespace {

constexpr int STEPS = 300;
constexpr int ROUNDS = 7;

} // namespace

int main(int argc, char** argv)
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const bool given = argc > 1;
    const std::filesystem::path folder =
        (given ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path()) / "engine_logic_step_time_bench";
#ifdef __EMSCRIPTEN__
    if (!std::filesystem::exists(folder / "assets")) {
        std::fprintf(stderr, "No benchmark game in %s: the native build of this program writes it there.\n", folder.c_str());
        return 1;
    }
#else
    if (auto error = bench::writeBenchGame(bench::busyGame(30, 20), folder)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
#endif
    double best = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        bench::BenchEngine run(folder);
        best = std::min(best, bench::secondsFor(STEPS, [&] { run.engine->update(zorvane::Engine::STEP_SIZE); }));
    }
    if (!given) std::filesystem::remove_all(folder);
    std::printf("engine_logic_step_time %.4f ms\n", best * 1000.0 / STEPS);
    return 0;
}
