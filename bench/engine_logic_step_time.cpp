// The engine's logic step alone over the busy scene of the other engine benchmarks (300 crates
// over a tile layer): the best time per step of several rounds. The same program built natively
// and compiled to WebAssembly is run by tools/web-measure-step.sh, which prints how much longer a
// step takes in WebAssembly. The game folder is written under the folder given as the argument
// (a temporary one when there is none).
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
    const std::filesystem::path folder =
        (argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path()) / "engine_logic_step_time_bench";
    if (auto error = bench::writeBenchGame(bench::busyGame(30, 20), folder)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    double best = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        bench::BenchEngine run(folder);
        best = std::min(best, bench::secondsFor(STEPS, [&] { run.engine->update(zorvane::Engine::STEP_SIZE); }));
    }
    std::filesystem::remove_all(folder);
    std::printf("engine_logic_step_time %.4f ms\n", best * 1000.0 / STEPS);
    return 0;
}
