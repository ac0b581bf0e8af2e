// Frames per second of the software renderer drawing 2,000 tiles and 300 sprites.
#include "PlatformBenchScene.h"

#include "platform/render/software/SoftwareRenderer.h"

int main()
{
    platform::render::software::SoftwareRenderer renderer;
    double fps = bench::measureFramesPerSecond(renderer, [] {});
    std::printf("platform_software_fps %.1f fps\n", fps);
    return 0;
}
