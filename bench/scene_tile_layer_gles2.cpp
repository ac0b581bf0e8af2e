// Frames per second of the OpenGL ES 2 renderer drawing a scrolled 100 x 150 tile layer under
// 300 animated sprites at 640 x 960, into a headless context.
#include "GlBench.h"
#include "SceneTileLayerBench.h"

int main()
{
    return bench::printGlFramesPerSecond("scene_tile_layer_gles2_fps", 640, 960, [](auto& renderer, auto present) {
        return bench::framesPerSecond(renderer, present);
    });
}
