// 300 physics crates falling onto the solid ground row of a tile layer, stepped by the engine's
// logic step and, in the same run, the same bodies stepped by the bare library; prints engine
// time / library time (the best of several rounds of each).
#include <cstdio>

#include "EngineBenchGame.h"
#include "zorvane/lang/Trace.h"

namespace {

constexpr int STEPS = 300;
constexpr int ROUNDS = 5;

} // namespace

int main()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const auto folder = std::filesystem::temp_directory_path() / "engine_logic_step_bench";
    if (auto error = bench::writeBenchGame(bench::busyGame(30, 20), folder)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    const double ratio = bench::logicStepRatio(folder, ROUNDS, STEPS);
    std::filesystem::remove_all(folder);
    std::printf("engine_logic_step_ratio %.3f x\n", ratio);
    return 0;
}
