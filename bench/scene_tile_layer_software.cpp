// Frames per second of the software renderer drawing a scrolled 100 x 150 tile layer under
// 300 animated sprites at 640 x 960.
#include "SceneTileLayerBench.h"

#include "platform/render/software/SoftwareRenderer.h"

#include <cstdio>

int main()
{
    platform::render::software::SoftwareRenderer renderer;
    std::printf("scene_tile_layer_software_fps %.1f fps\n", bench::framesPerSecond(renderer, [] {}));
    return 0;
}
