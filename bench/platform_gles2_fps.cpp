// Frames per second of the OpenGL ES 2 renderer drawing 2,000 tiles and 300 sprites into a
// headless context (Mesa's software rasteriser where there is no GPU).
#include "GlBench.h"
#include "PlatformBenchScene.h"

int main()
{
    return bench::printGlFramesPerSecond("platform_gles2_fps", 320, 480, [](auto& renderer, auto present) {
        return bench::measureFramesPerSecond(renderer, present);
    });
}
