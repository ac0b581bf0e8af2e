// Building the sample pack from its sources into an empty folder, as a fresh build does: reading
// the texts, the data files, the images at five scales, the fonts and the encoded tones. The
// build keeps this well under 10 s; the figure is the best of three runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "SamplePackBuild.h"

int main()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bench-sample-pack-" + std::to_string(::getpid()));
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        fs::remove_all(folder);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::buildSamplePack(folder))
            return 1;
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    fs::remove_all(folder);
    std::printf("tools_sample_pack_build_ms %.0f ms\n", best);
    return 0;
}
