// The texture the speed badge's four forms take once loaded at the largest asset scale (4x), as
// the engine holds them: the decoded pixels of the files the sample pack's build writes, four
// bytes a pixel. Each form's frame is 284 x 864 so that the level controller's fixed corner puts
// the badge at the bottom of the view; the files keep the 40 x 20 badge alone, with a see-through
// pixel around it for smoothed edges, and say where it lies in the frame, so the figure is that
// of four 162 x 82 pictures, not of four whole frames (62,816,256 bytes).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "SamplePackBuild.h"

int main()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bench-speed-badge-" + std::to_string(::getpid()));
    if (!bench::buildSamplePack(folder))
        return 1;
    long long bytes = 0;
    for (int form = 0; form < 4; ++form) {
        const fs::path file = folder / "graphics" / "4x" / ("sprite-3011-" + std::to_string(form) + ".png");
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> data(std::istreambuf_iterator<char>(in), {});
        auto image = platform::image::decodeImage(data, file.string());
        if (!image) {
            fs::remove_all(folder);
            return 1;
        }
        bytes += 4LL * image->width() * image->height();
    }
    fs::remove_all(folder);
    std::printf("tools_sample_pack_speed_badge_texture_bytes %lld bytes\n", bytes);
    return 0;
}
